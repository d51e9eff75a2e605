// Reading dialog templates: every field reads back, and a template cut short anywhere, or naming an
// unknown predefined class, is refused.
#include "dialog_ids.h"
#include "template_bytes.h"
#include "user/dialogs/dialog_template.h"

#include <gtest/gtest.h>

namespace dlgtest {
namespace {

using kx::platform::parse_dialog_template;

// Every field: a menu by number, a class by name, a font, an icon text by number, creation data.
TemplateBytes full_template() {
    TemplateBytes t;
    t.style |= DS_SETFONT;
    t.menu = std::string("\xFF\x07\x00", 3);
    t.class_name = "TraceDialog";
    t.point_size = 8;
    t.face = "Helv";
    t.items = {
        {.class_name = "\x82", .text = std::string("\xFF\x00\x01", 3), .id = 5, .style = WS_CHILD | SS_ICON},
        {.class_name = "TraceControl", .text = "Go", .id = 6, .creation_data = {1, 2, 3}}};
    return t;
}

TEST(TemplateTest, EveryFieldReadsBack) {
    auto t = parse_dialog_template(full_template().bytes());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->menu.ordinal, 7);
    EXPECT_EQ(t->class_name.text, "TraceDialog");
    EXPECT_EQ(t->face, "Helv");
    ASSERT_EQ(t->items.size(), 2u);
    EXPECT_EQ(t->items[0].class_name, "Static");
    EXPECT_EQ(t->items[0].text, std::string("\xFF\x00\x01", 3)) << "an ordinal text keeps its zero byte";
    EXPECT_TRUE(t->items[0].creation_data.empty());
    EXPECT_EQ(t->items[1].creation_data, (Bytes{3, 1, 2, 3})) << "the count byte, then the data";
}

TEST(TemplateTest, ATemplateCutShortAnywhereIsRefused) {
    Bytes whole = full_template().bytes();
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(parse_dialog_template({whole.data(), size})) << "cut at " << size;
    Bytes padded = whole;
    padded.resize(whole.size() + 16, 0xCC);
    EXPECT_TRUE(parse_dialog_template(padded)) << "a resource may be longer than its template";
}

TEST(TemplateTest, OnlyTheSixPredefinedClassBytesAreKnown) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        TemplateBytes t;
        t.items = {{.class_name = std::string(1, char(byte)), .text = "x"}};
        EXPECT_EQ(parse_dialog_template(t.bytes()).has_value(), byte <= 0x85) << std::hex << byte;
    }
}

} // namespace
} // namespace dlgtest
