/*
 * Maps names on drive C: to host paths and back. host_path_on_drive works on the text of the name:
 * it keeps a stack of folder names, applies each part to it and appends the result to the root.
 * drive_path_of goes the other way and resolves links before it compares the path with the root.
 * Both ask drive_root, which reads the session options on each call.
 */
#include "kernel/drive.h"

#include "kernel/profile_text.h"
#include "kernel/session.h"

#include <vector>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// Setting bit 0x20 folds upper case onto lower case. A bare "C:" passes here, while has_drive also
// wants a separator after it.
bool has_drive_letter(std::string_view name) {
    unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
    return name.size() >= 2 && name[1] == ':' && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z');
}

// The names below the root that lead to `folder`; none for a folder outside the drive.
std::vector<std::string> names_below_root(const fs::path& folder, const fs::path& root) {
    std::vector<std::string> names;
    fs::path below = folder.lexically_normal().lexically_relative(root);
    // The relative path starts with ".." for a folder outside the root and is "." for the root
    // itself, which the loop skips.
    if (below.empty() || *below.begin() == "..")
        return names;
    for (const fs::path& part : below)
        if (part != ".")
            names.push_back(part.string());
    return names;
}

} // namespace

fs::path drive_root() {
    const fs::path& configured = session_options().drive_root;
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists, so the configured folder need
    // not exist yet.
    fs::path root =
        fs::weakly_canonical(configured.empty() ? fs::path("/") : fs::absolute(configured), error);
    return error ? configured : root;
}

bool has_drive(std::string_view name) {
    return has_drive_letter(name) && upper_case_1252(name[0]) == drive_letter && name.size() >= 3 &&
           is_separator(name[2]);
}

std::optional<fs::path> host_path_on_drive(std::string_view name, const fs::path& folder) {
    fs::path root = drive_root();
    bool from_root = false;
    if (has_drive_letter(name)) {
        if (upper_case_1252(name[0]) != drive_letter)
            return std::nullopt;
        name.remove_prefix(2);
        // Even "C:NOTES.TXT", without a separator, counts from the root and not from the folder.
        from_root = true;
    }
    if (!name.empty() && is_separator(name[0]))
        from_root = true;
    std::vector<std::string> names;
    if (!from_root)
        names = names_below_root(folder, root);
    // With WORK as the folder, "..\NOTES.TXT" first pops WORK and then pushes NOTES.TXT. Doubled
    // or leading separators produce empty parts, which are dropped.
    while (!name.empty()) {
        std::size_t end = 0;
        while (end < name.size() && !is_separator(name[end]))
            ++end;
        std::string_view part = name.substr(0, end);
        name.remove_prefix(end < name.size() ? end + 1 : end);
        if (part == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!part.empty() && part != ".") {
            names.emplace_back(part);
        }
    }
    fs::path result = root;
    for (const std::string& part : names)
        result /= part;
    return result;
}

std::optional<std::string> drive_path_of(const fs::path& host) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(host, error);
    fs::path root = drive_root();
    fs::path below = real.lexically_relative(root);
    if (error || below.empty() || *below.begin() == "..")
        return std::nullopt;
    std::string name{drive_letter, ':', '\\'};
    for (const fs::path& part : below) {
        if (part == ".")
            continue;
        std::string text = part.string();
        // A Linux name may contain a backslash; "A\B" would read back as B inside folder A.
        if (text.find('\\') != std::string::npos)
            return std::nullopt;
        // The name starts as the three characters "C:\", so the first part needs no separator
        // before it.
        if (name.size() > 3)
            name += '\\';
        name += text;
    }
    return name;
}

} // namespace kx::platform
