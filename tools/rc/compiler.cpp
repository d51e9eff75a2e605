/*
 * Runs the compilation from script to image: the script is read, preprocessed into tokens, and
 * parsed into a resource set that yields the image. One finder serves both stages, and its
 * dependency list is taken last, after the parser has run.
 */
#include "compiler.h"

#include "preprocessor.h"
#include "script_parser.h"

namespace kx::rc {

CompiledScript compile_script(const std::filesystem::path& script, SourceFiles& files,
                              const std::vector<std::filesystem::path>& include_dirs) {
    FileFinder finder(files, include_dirs);
    auto source = finder.read_script(script);
    if (!source)
        throw std::runtime_error("cannot open '" + script.string() + "'");
    PreprocessedScript tokens = Preprocessor(finder).run(*source);
    ResourceSet resources;
    ScriptParser(tokens, finder, resources).run();
    return {resources.image(), finder.dependencies()};
}

} // namespace kx::rc
