// A profile (initialisation) file held as its lines: answers queries, takes edits and gives its text
// back with every line that no edit touched kept as it was read.
#pragma once

#include "kernel/profile_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::platform {

class ProfileFile {
public:
    ProfileFile();
    // Lines end in LF or CR LF. A line "[name]" opens a section, "key=value" inside one is an
    // entry; comments (';'), blank lines and any other line are kept but have no meaning.
    static ProfileFile parse(std::string_view text);

    // Names are matched ignoring case and surrounding blanks. Where a section or a key of a section
    // appears twice, the first one counts.

    // The value of a key without its surrounding blanks and without one pair of matching quotes
    // (" or ') around it; none when the section or the key is missing.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // The keys of a section in file order; none for a missing section.
    std::vector<std::string_view> keys(std::string_view section) const;
    std::vector<std::string_view> sections() const;

    // Whether a name or value can be written so that it reads back: no line breaks; a section
    // name without ']', a key without '=' that does not start with ';' or '['; neither blank.
    static bool is_writable_section(std::string_view section);
    static bool is_writable_key(std::string_view key);
    static bool is_writable_value(std::string_view value);

    // Edits, each telling whether the text changed. Setting replaces the key's line, or adds
    // "key=value" after the section's last entry, or adds the section at the end of the file.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool erase(std::string_view section, std::string_view key); // the key within the section
    bool erase(std::string_view section);                       // every section of that name

    // The whole text, every line ended by CR LF.
    std::string text() const;

private:
    // Where each name first appears.
    using NameIndex = std::unordered_map<std::string, std::size_t, CaseBlindHash, CaseBlindEqual>;

    struct Line {
        std::string text{};  // as read, without its line end
        std::string key{};   // an entry's key; empty for any other line
        std::string value{}; // an entry's value as queries return it
    };
    struct Section {
        std::string name{};
        std::optional<std::string> header{}; // the header line; none before the first header
        std::vector<Line> lines{};
        NameIndex key_index{};
        void index_keys();
    };

    static Line make_entry_or_other(std::string_view text);
    void add_line(std::string_view text);
    bool ends_with_blank_line() const;
    const Section* find(std::string_view section) const;
    Section* find(std::string_view section);
    void index_sections();

    std::vector<Section> sections_; // the first one holds the lines before any section header
    NameIndex section_index_;
};

} // namespace kx::platform
