/*
 * Checks ProfileFile, the in-memory form of an INI file, purely on strings: text goes in through
 * parse(), is queried or edited, and comes out through text(). Queries trim names, ignore case and
 * see only the first section of a name and the first key within it. Edits must leave unrelated
 * lines as they were, and the is_writable functions tell which names and values would survive
 * being written and parsed again.
 */
#include "kernel/profile_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kx::platform {
namespace {

// One lookup in a small file. An expected nullopt means that no entry is found, which differs from
// an entry whose value is the empty string.
struct QueryCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(ProfileFileTest, AnswersQueries) {
    // The accented cases use single-byte characters whose two cases lie 0x20 apart: 0xC4 and 0xE4,
    // 0xC9 and 0xE9. A lookup stops at the first section of a matching name even if the key is
    // missing there: with [S] k=1 followed by [s] k=2, j=3, asking for j finds nothing. Only one
    // matching pair of quotes is removed, and a semicolon starts a comment only at the beginning
    // of a line.
    const std::vector<QueryCase> cases = {
        {"plain entry", "[S]\nk=v\n", "S", "k", "v"},
        {"CR LF line ends", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"no line end at the end", "[S]\nk=v", "S", "k", "v"},
        {"blanks around names and value", "  [ S ]  \n \t k \t=  v w \t\n", "S", "k", "v w"},
        {"names of the caller trimmed", "[S]\nk=v\n", " S ", " k\t", "v"},
        {"sections and keys ignore case", "[sEcT]\nKeY=v\n", "SECT", "key", "v"},
        {"accented letters ignore case", "[\xC4rger]\n\xE9t\xE9=v\n", "\xE4RGER", "\xC9T\xC9", "v"},
        {"double quotes removed", "[S]\nk= \" a b \" \n", "S", "k", " a b "},
        {"single quotes removed", "[S]\nk='x'\n", "S", "k", "x"},
        {"quotes that do not match kept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        {"a lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"value holding '='", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"semicolon inside a value", "[S]\nk=v ; note\n", "S", "k", "v ; note"},
        {"commented entry", "[S]\n;k=v\n", "S", "k", std::nullopt},
        {"line without '='", "[S]\nk\n", "S", "k", std::nullopt},
        {"entry without a key", "[S]\n=v\n", "S", "", std::nullopt},
        {"entry before any section", "k=v\n[S]\n", "S", "k", std::nullopt},
        {"first of two sections", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "k", "1"},
        {"second section of a name hidden", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", std::nullopt},
        {"first of two keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"header without ']'", "[S\nk=v\n", "S", "k", "v"},
        {"text after the header", "[S] old\nk=v\n", "S", "k", "v"},
        {"missing section", "[S]\nk=v\n", "T", "k", std::nullopt},
        {"missing key", "[S]\nk=v\n", "S", "j", std::nullopt},
        {"key of the next section", "[S]\n[T]\nk=v\n", "S", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto file = ProfileFile::parse(c.text);
        const auto value = file.value(c.section, c.key);
        EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.expected) << c.what;
    }
}

// Copies the views into strings, because a vector of views cannot be compared with a vector of
// strings.
std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

TEST(ProfileFileTest, ListsKeysAndSectionsOnceInFileOrder) {
    const auto file =
        ProfileFile::parse("k=0\n[A]\nb=1\n;c=2\na=3\nB=4\nplain\n\n[other]\nz=5\n[a]\ny=6\n[]\nw=7\n");
    // B=4 repeats b, ";c=2" is a comment, "plain" has no '=', and y belongs to the second section
    // named a, so two keys remain, spelled as first written.
    EXPECT_EQ(strings(file.keys("a")), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(strings(file.keys("other")), (std::vector<std::string>{"z"}));
    EXPECT_TRUE(file.keys("missing").empty());
    // The later [a] repeats A and the nameless [] is left out; k=0 stands before any header and
    // belongs to no section.
    EXPECT_EQ(strings(file.sections()), (std::vector<std::string>{"A", "other"}));
}

// Mixes LF and CR LF, has blanks around an '=', a line that is no entry, and no line end after the
// last line.
const char* const commented_file = "; settings of the program\n"
                                   "\n"
                                   "[Window]\r\n"
                                   "  Left = 10   ; from the left\n"
                                   "odd line\n"
                                   "Top=20\n"
                                   "\n"
                                   "; the next one is new\n"
                                   "[Colors]\n"
                                   "Back=white";

TEST(ProfileFileTest, GivesItsTextBackWithCrLfLineEnds) {
    // Only the line ends are unified, the last line gaining one; blanks, comments and the odd line
    // come back unchanged.
    EXPECT_EQ(ProfileFile::parse(commented_file).text(), "; settings of the program\r\n"
                                                         "\r\n"
                                                         "[Window]\r\n"
                                                         "  Left = 10   ; from the left\r\n"
                                                         "odd line\r\n"
                                                         "Top=20\r\n"
                                                         "\r\n"
                                                         "; the next one is new\r\n"
                                                         "[Colors]\r\n"
                                                         "Back=white\r\n");
    EXPECT_EQ(ProfileFile().text(), "");
}

TEST(ProfileFileTest, EditsChangeOnlyTheirLines) {
    auto file = ProfileFile::parse(commented_file);
    // The key keeps the file's spelling "Left", but the line is built anew. The blanks go, and so
    // does "; from the left", which was part of the value.
    EXPECT_TRUE(file.set("WINDOW", "left", "15"));
    // A new key goes right after the section's last entry, Top=20, so the blank line and the
    // comment below stay with [Colors].
    EXPECT_TRUE(file.set("window", "Width", "300"));
    EXPECT_TRUE(file.set("Colors", "Fore", "black"));
    // A missing section is added at the end, with a blank line before it.
    EXPECT_TRUE(file.set("Fonts", "Face", "Courier New"));
    EXPECT_EQ(file.text(), "; settings of the program\r\n"
                           "\r\n"
                           "[Window]\r\n"
                           "Left=15\r\n"
                           "odd line\r\n"
                           "Top=20\r\n"
                           "Width=300\r\n"
                           "\r\n"
                           "; the next one is new\r\n"
                           "[Colors]\r\n"
                           "Back=white\r\n"
                           "Fore=black\r\n"
                           "\r\n"
                           "[Fonts]\r\n"
                           "Face=Courier New\r\n");
    EXPECT_EQ(file.value("window", "WIDTH"), "300");
    EXPECT_EQ(file.value("fonts", "face"), "Courier New");
}

TEST(ProfileFileTest, SetPlacesNewEntriesAndSections) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
    };
    // The separating blank line is added only when the file has lines and the last one is not
    // blank already. In a section without entries the new one follows the header directly, ahead
    // of comments. With twin sections the first gets the entry, since queries look only there.
    const Case cases[] = {
        {"empty file", "", "[S]\r\nk=v\r\n"},
        {"only a comment", ";c", ";c\r\n\r\n[S]\r\nk=v\r\n"},
        {"file ending in a blank line", "[A]\n\n", "[A]\r\n\r\n[S]\r\nk=v\r\n"},
        {"file ending in a header", "[A]", "[A]\r\n\r\n[S]\r\nk=v\r\n"},
        {"section without entries", "[S]\n; c\n[B]\n", "[S]\r\nk=v\r\n; c\r\n[B]\r\n"},
        {"entry of a hidden twin section", "[S]\n[S]\nk=old\n", "[S]\r\nk=v\r\n[S]\r\nk=old\r\n"},
    };
    for (const auto& c : cases) {
        auto file = ProfileFile::parse(c.before);
        EXPECT_TRUE(file.set("S", "k", "v")) << c.what;
        EXPECT_EQ(file.text(), c.after) << c.what;
    }
}

TEST(ProfileFileTest, SetTellsWhetherTheTextChanged) {
    auto file = ProfileFile::parse("[S]\nk=v\nj = v\n");
    // The existing spelling "k" is kept, so the line would stay "k=v" and nothing changes.
    EXPECT_FALSE(file.set("s", "K", "v"));
    EXPECT_TRUE(file.set("S", "j", "v")); // the line is rewritten as "j=v"
    EXPECT_EQ(file.text(), "[S]\r\nk=v\r\nj=v\r\n");
}

TEST(ProfileFileTest, ValuesReadBackAsQueriesSeeThem) {
    auto file = ProfileFile::parse("");
    // Values are stored exactly as given; quotes and outer blanks are dropped only on reading, so
    // "  x  " reads back as "x".
    file.set("S", "quoted", "\"a b\"");
    file.set("S", "padded", "  x  ");
    EXPECT_EQ(file.value("S", "quoted"), "a b");
    EXPECT_EQ(file.value("S", "padded"), "x");
    EXPECT_EQ(file.text(), "[S]\r\nquoted=\"a b\"\r\npadded=  x  \r\n");
}

TEST(ProfileFileTest, ErasesKeys) {
    auto file = ProfileFile::parse("[S]\nk=1\n; c\nK=2\nj=3\n[s]\nk=4\n");
    // Removes both k=1 and K=2 from the first section; stopping at the first match would uncover
    // the second. The comment between them stays.
    EXPECT_TRUE(file.erase("s", "K"));
    EXPECT_EQ(file.text(), "[S]\r\n; c\r\nj=3\r\n[s]\r\nk=4\r\n");
    // The k=4 in the twin section is still in the text, yet neither queries nor a second erase
    // reach it.
    EXPECT_EQ(file.value("S", "k"), std::nullopt);
    EXPECT_EQ(file.value("S", "j"), "3");
    EXPECT_FALSE(file.erase("S", "k"));
    EXPECT_FALSE(file.erase("T", "j"));
}

TEST(ProfileFileTest, ErasesEverySectionOfAName) {
    auto file = ProfileFile::parse(";top\n[A]\nk=1\n\n[B]\nk=2\n[a]\nk=3\n");
    // Unlike a lookup, this takes all sections of the name, with their blank lines. Removing just
    // the first would make k=3 of the twin visible.
    EXPECT_TRUE(file.erase("a"));
    EXPECT_EQ(file.text(), ";top\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(file.value("A", "k"), std::nullopt);
    EXPECT_EQ(file.sections().size(), 1u);
    EXPECT_FALSE(file.erase("A"));
    EXPECT_FALSE(file.erase(""));
}

TEST(ProfileFileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
    EXPECT_TRUE(ProfileFile::is_writable_section("Quorant"));
    EXPECT_TRUE(ProfileFile::is_writable_section("BUTTON 1"));
    // Blanks alone trim to an empty name, a ']' would end the header early, and a line break would
    // split it.
    for (const char* section : {"", "  ", "a]b", "a\nb", "a\rb"})
        EXPECT_FALSE(ProfileFile::is_writable_section(section)) << section;

    EXPECT_TRUE(ProfileFile::is_writable_key("Time_1"));
    // A semicolon matters only at the start of a key, where it would turn the line into a comment;
    // a leading '[' would make it a header.
    EXPECT_TRUE(ProfileFile::is_writable_key("a;b"));
    for (const char* key : {"", " ", "a=b", ";a", " [a", "a\nb"})
        EXPECT_FALSE(ProfileFile::is_writable_key(key)) << key;

    EXPECT_TRUE(ProfileFile::is_writable_value(""));
    EXPECT_TRUE(ProfileFile::is_writable_value("a=b ; [c]"));
    // The line break would make the rest of the value a separate entry for k.
    EXPECT_FALSE(ProfileFile::is_writable_value("a\r\nk=injected"));
}

} // namespace
} // namespace kx::platform
