// kxrc [-I dir]... [--module NAME] [--depfile FILE] -o OUTPUT SCRIPT.rc
// Compiles a resource script. With --module the output is C++ source that embeds the resources
// into the module NAME; without it, the 16-bit .RES image itself.
#include "build_outputs.h"
#include "compiler.h"
#include "diagnostic.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

// An empty output or script path means it was not given; parse() checks both before it returns.
struct Arguments {
    std::vector<std::filesystem::path> include_dirs;
    std::optional<std::string> module;
    std::optional<std::filesystem::path> depfile;
    std::filesystem::path output;
    std::filesystem::path script;
};

constexpr const char* usage = "usage: kxrc [-I dir]... [--module NAME] [--depfile FILE] -o OUTPUT SCRIPT.rc";

// Accepts only letters, digits and underscores, so a name such as "my-mod" ends in the usage
// message. The cast matters because isalnum is undefined for a negative char.
bool is_module_name(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// An option that takes a value consumes the next argument through ++i. Whatever matches no branch
// ends in the final else: a trailing "-I" has no value and is too short for the joined form
// "-Iinc", and a second script name finds args.script already set.
std::optional<Arguments> parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "-I" && has_value)
            args.include_dirs.emplace_back(argv[++i]);
        else if (arg.starts_with("-I") && arg.size() > 2)
            args.include_dirs.emplace_back(arg.substr(2));
        else if (arg == "--module" && has_value && is_module_name(argv[i + 1]))
            args.module = argv[++i];
        else if (arg == "--depfile" && has_value)
            args.depfile = argv[++i];
        else if (arg == "-o" && has_value)
            args.output = argv[++i];
        else if (!arg.starts_with("-") && args.script.empty())
            args.script = arg;
        else
            return std::nullopt;
    }
    if (args.output.empty() || args.script.empty())
        return std::nullopt;
    return args;
}

// Writes beside the target and renames over it, so a failed run never leaves half a file.
void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        // The inner scope closes the stream before the rename, since Windows can refuse to rename
        // a file that is still open. Output is buffered, so a full disk may show only at the
        // flush, which is why that is checked.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write '" + path.string() + "'");
    }
    std::filesystem::rename(partial, path);
}

} // namespace

int main(int argc, char** argv) {
    auto args = parse(argc, argv);
    if (!args) {
        std::cerr << usage << "\n";
        return 1;
    }
    try {
        kx::rc::DiskFiles files;
        // Nothing is written until compilation has returned, so a script that fails leaves an
        // earlier output as it was.
        auto compiled = kx::rc::compile_script(args->script, files, args->include_dirs);
        if (args->module)
            write_file(args->output, kx::rc::embedding_source(*args->module, compiled.image));
        else
            write_file(args->output, std::string(compiled.image.begin(), compiled.image.end()));
        // Comes after the output, so the depfile is not replaced when writing the output fails.
        if (args->depfile)
            write_file(*args->depfile, kx::rc::depfile(args->output.string(), compiled.dependencies));
    } catch (const kx::rc::CompileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "kxrc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
