/*
 * Turns names from a script into file contents and records what was opened. Both the script itself
 * and the files it names pass through read(), so the dependency list needs no upkeep elsewhere. A
 * missing file is an empty result, which lets the search move on to the next folder.
 */
#include "file_finder.h"

#include <algorithm>

namespace kx::rc {

std::optional<FoundFile> FileFinder::read(const std::filesystem::path& path) {
    auto bytes = files_.read(path);
    if (!bytes)
        return std::nullopt;
    // Normalised so that res/../app.h and app.h count as one dependency and show up under one
    // name.
    FoundFile found{path.lexically_normal().string(), std::move(*bytes)};
    if (std::find(dependencies_.begin(), dependencies_.end(), found.path) == dependencies_.end())
        dependencies_.push_back(found.path);
    return found;
}

std::optional<FoundFile> FileFinder::read_script(const std::filesystem::path& path) {
    return read(path);
}

std::optional<FoundFile> FileFinder::find(std::string_view name, const std::string* beside,
                                          const SourceLocation& where) {
    std::string portable(name);
    std::replace(portable.begin(), portable.end(), '\\', '/');
    try {
        return search(portable, beside);
    } catch (const FileReadError& error) {
        throw CompileError(where, error.what());
    }
}

std::optional<FoundFile> FileFinder::search(const std::filesystem::path& relative,
                                            const std::string* beside) {
    if (relative.empty())
        return std::nullopt;
    // An absolute path is tried as it stands; neither the naming file's folder nor the include
    // folders apply.
    if (relative.is_absolute())
        return read(relative);
    if (beside)
        if (auto found = read(std::filesystem::path(*beside).parent_path() / relative))
            return found;
    for (const auto& dir : include_dirs_)
        if (auto found = read(dir / relative))
            return found;
    return std::nullopt;
}

} // namespace kx::rc
