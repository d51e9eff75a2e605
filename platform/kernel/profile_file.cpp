/*
 * Cuts profile text into sections of lines, answers lookups by name and edits the stored lines.
 * parse puts each line under the section opened last through add_line; only then do index_keys and
 * index_sections build the tables that value, keys and sections consult. The tables hold positions
 * in the line and section vectors, not pointers, so a copied ProfileFile works on its own, but an
 * edit that shifts positions has to rebuild the table concerned. text joins the stored lines
 * again.
 */
#include "kernel/profile_file.h"

#include <algorithm>
#include <utility>

namespace kx::platform {
namespace {

std::string_view without_matching_quotes(std::string_view value) {
    // Without the size check a value of one lone quote would count as its own matching pair and
    // come back empty.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool has_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// One section exists from the start, so front() and back() are valid, and add_line can take a
// count of 1 to mean that no header was seen yet.
ProfileFile::ProfileFile() : sections_(1) {}

ProfileFile ProfileFile::parse(std::string_view text) {
    ProfileFile file;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        // A final line end leaves no extra line behind: "a\n" is one line, "a\n\n" is "a" and a
        // blank line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        file.add_line(line);
    }
    for (Section& section : file.sections_)
        section.index_keys();
    file.index_sections();
    return file;
}

void ProfileFile::add_line(std::string_view text) {
    const auto trimmed = trim_blanks(text);
    if (trimmed.starts_with('[')) {
        // Without a ']' find gives npos and substr clamps the huge count, so "[abc" opens section
        // abc. Text after the ']' is left out of the name but survives in header.
        const auto name = trimmed.substr(1, trimmed.find(']') - 1);
        sections_.push_back({.name = std::string(trim_blanks(name)), .header = std::string(text)});
    } else if (sections_.size() == 1) {
        // Stored without a key even if it looks like an entry, so no lookup reaches lines above
        // the first header.
        sections_.front().lines.push_back({.text = std::string(text)});
    } else {
        sections_.back().lines.push_back(make_entry_or_other(text));
    }
}

// Parses a trimmed view but stores the text untouched: ` k = "v" ` gives key k and value v, while
// text keeps blanks and quotes. A line such as "=5" has an empty key and so is no entry.
ProfileFile::Line ProfileFile::make_entry_or_other(std::string_view text) {
    Line line{.text = std::string(text)};
    const auto trimmed = trim_blanks(text);
    const auto equals = trimmed.find('=');
    if (trimmed.starts_with(';') || equals == std::string_view::npos)
        return line;
    line.key = trim_blanks(trimmed.substr(0, equals));
    if (!line.key.empty())
        line.value = without_matching_quotes(trim_blanks(trimmed.substr(equals + 1)));
    return line;
}

// emplace leaves a name already present alone, which is what makes the first of two equal keys
// count.
void ProfileFile::Section::index_keys() {
    key_index.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].key.empty())
            key_index.emplace(lines[i].key, i);
}

void ProfileFile::index_sections() {
    section_index_.clear();
    // Starts at 1 because the leading section has no name; "[]" headers stay out of the index as
    // well.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].name.empty())
            section_index_.emplace(sections_[i].name, i);
}

const ProfileFile::Section* ProfileFile::find(std::string_view section) const {
    const auto found = section_index_.find(trim_blanks(section));
    return found == section_index_.end() ? nullptr : &sections_[found->second];
}

ProfileFile::Section* ProfileFile::find(std::string_view section) {
    // The cast is legitimate because this overload runs only on a non-const object, whose sections
    // are not const either.
    return const_cast<Section*>(std::as_const(*this).find(section));
}

std::optional<std::string_view> ProfileFile::value(std::string_view section, std::string_view key) const {
    const Section* found = find(section);
    if (!found)
        return std::nullopt;
    const auto line = found->key_index.find(trim_blanks(key));
    if (line == found->key_index.end())
        return std::nullopt;
    // The view points into the stored line, so a later edit of this file can invalidate it.
    return found->lines[line->second].value;
}

std::vector<std::string_view> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string_view> keys;
    // For a=1 followed by A=2 the index holds position 0 only, so the second line is skipped at i
    // = 1.
    if (const Section* found = find(section))
        for (std::size_t i = 0; i < found->lines.size(); ++i)
            if (!found->lines[i].key.empty() && found->key_index.at(found->lines[i].key) == i)
                keys.push_back(found->lines[i].key);
    return keys;
}

std::vector<std::string_view> ProfileFile::sections() const {
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].name.empty() && section_index_.at(sections_[i].name) == i)
            names.push_back(sections_[i].name);
    return names;
}

bool ProfileFile::is_writable_section(std::string_view section) {
    return !trim_blanks(section).empty() && !has_line_break(section) &&
           section.find(']') == std::string_view::npos;
}

bool ProfileFile::is_writable_key(std::string_view key) {
    // The first character is tested after trimming because the parser trims a line before it looks
    // for ';' or '['.
    const auto trimmed = trim_blanks(key);
    return !trimmed.empty() && !has_line_break(key) && key.find('=') == std::string_view::npos &&
           !trimmed.starts_with(';') && !trimmed.starts_with('[');
}

bool ProfileFile::is_writable_value(std::string_view value) {
    return !has_line_break(value);
}

bool ProfileFile::ends_with_blank_line() const {
    const Section& last = sections_.back();
    if (!last.lines.empty())
        return trim_blanks(last.lines.back().text).empty();
    return !last.header; // an empty file counts as ending blank
}

// Makes no is_writable check of its own; a name that fails one would not read back as the same
// entry.
bool ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const auto name = trim_blanks(section);
    const auto entry_key = trim_blanks(key);
    Section* target = find(name);
    if (!target) {
        // The separating blank line belongs to the section that is last so far, so it has to be
        // added before the new one.
        if (!ends_with_blank_line())
            sections_.back().lines.push_back({});
        target = &sections_.emplace_back(
            Section{.name = std::string(name), .header = "[" + std::string(name) + "]"});
        index_sections();
    }
    if (const auto found = target->key_index.find(entry_key); found != target->key_index.end()) {
        Line& line = target->lines[found->second];
        // Keeps the file's spelling of the key but not the blanks around '=': setting KEY to 1
        // turns "key = 1" into "key=1" and counts as a change. Key and position stay the same, so
        // the index remains right.
        std::string text = line.key + "=" + std::string(value);
        if (line.text == text)
            return false;
        line = make_entry_or_other(text);
        return true;
    }
    // base() gives the position just after the last entry, ahead of trailing blank lines and
    // comments; with no entry it is begin(), right under the header.
    const auto last_entry = std::find_if(target->lines.rbegin(), target->lines.rend(),
                                         [](const Line& line) { return !line.key.empty(); });
    target->lines.insert(last_entry.base(),
                         make_entry_or_other(std::string(entry_key) + "=" + std::string(value)));
    target->index_keys();
    return true;
}

bool ProfileFile::erase(std::string_view section, std::string_view key) {
    Section* target = find(section);
    if (!target)
        return false;
    const auto entry_key = trim_blanks(key);
    // Removes duplicates too, or the next one would take over as the key's value. The empty-key
    // test spares comments and blank lines when a blank key is passed.
    const auto removed = std::erase_if(target->lines, [&](const Line& line) {
        return !line.key.empty() && equal_ignoring_case(line.key, entry_key);
    });
    if (removed == 0)
        return false;
    target->index_keys();
    return true;
}

bool ProfileFile::erase(std::string_view section) {
    if (!find(section))
        return false;
    const auto name = trim_blanks(section);
    // The header test keeps the leading section, which has to stay at position 0.
    std::erase_if(sections_,
                  [&](const Section& each) { return each.header && equal_ignoring_case(each.name, name); });
    index_sections();
    return true;
}

std::string ProfileFile::text() const {
    std::string text;
    for (const Section& section : sections_) {
        if (section.header)
            text.append(*section.header).append("\r\n");
        for (const Line& line : section.lines)
            text.append(line.text).append("\r\n");
    }
    return text;
}

} // namespace kx::platform
