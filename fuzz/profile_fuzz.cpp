// A profile file parsed from the input, then queried and edited with names and values that follow
// the first NUL byte (section, key and value on lines of their own). After every edit the file must
// answer as it says, and its text must read back as the same file.
#include "kernel/profile_answers.h"
#include "kernel/profile_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using kx::platform::ProfileFile;

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// The text must parse back into a file with the same text, sections, keys and values.
void require_reads_back(const ProfileFile& file) {
    const auto text = file.text();
    const auto again = ProfileFile::parse(text);
    require(again.text() == text);
    require(again.sections() == file.sections());
    for (std::string_view section : file.sections()) {
        require(again.keys(section) == file.keys(section));
        for (std::string_view key : file.keys(section))
            require(again.value(section, key) == file.value(section, key));
    }
}

// The answers to a caller's buffer stay inside it and are terminated.
void require_answers_fit(const ProfileFile& file, std::string_view section, std::string_view key) {
    std::array<char, 8> buffer{};
    for (int size = 0; size <= static_cast<int>(buffer.size()); ++size) {
        const int listed = kx::platform::copy_profile_list(file.keys(section), buffer.data(), size);
        require(size == 0 ? listed == 0 : listed < size && buffer[static_cast<std::size_t>(listed)] == '\0');
        const auto value = file.value(section, key).value_or("");
        const int copied = kx::platform::copy_profile_string(value, buffer.data(), size);
        require(size == 0 ? copied == 0 : copied < size && buffer[static_cast<std::size_t>(copied)] == '\0');
        kx::platform::profile_number(value, 0);
    }
}

void edit(ProfileFile& file, std::size_t step, std::string_view section, std::string_view key,
          std::string_view value) {
    switch (step % 3) {
    case 0:
        if (ProfileFile::is_writable_section(section) && ProfileFile::is_writable_key(key) &&
            ProfileFile::is_writable_value(value)) {
            file.set(section, key, value);
            require(file.value(section, key).has_value());
        }
        break;
    case 1:
        file.erase(section, key);
        require(!file.value(section, key).has_value());
        break;
    default:
        file.erase(section);
        require(file.keys(section).empty());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    auto file = ProfileFile::parse(input.substr(0, split));
    require_reads_back(file);

    std::vector<std::string_view> fields;
    for (auto rest = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);
         !rest.empty();) {
        const auto end = rest.find('\n');
        fields.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
        require_answers_fit(file, fields[i], fields[i + 1]);
        edit(file, i / 3, fields[i], fields[i + 1], fields[i + 2]);
        require_reads_back(file);
    }
    return 0;
}
