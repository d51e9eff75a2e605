// The Windows 3.x binary formats that scripts compile to, checked byte for byte.
#include "rc_fixture.h"

namespace kxtest {
namespace {

using FormatTest = RcTest;

// Small scripts held in memory go through the compiler, and the resulting resources are compared
// as hex with bytes written out by hand in Expect, so a failure shows the exact place of the
// difference. Expected values are listed in the order of the binary layout, which often differs
// from the order in the script. Most tests take one resource by its type ordinal and look at its
// data, its name or its flags. The first test compares the whole image, headers included, since
// the other tests see headers only after read_image has taken them apart. The flag and control
// tests run tables of cases, one compilation per case.
TEST_F(FormatTest, ResourceHeadersHoldTypeNameFlagsAndSize) {
    files.files["/src/test.rc"] = "Blob RCDATA PRELOAD BEGIN 0x0201 END\n7 RCDATA FIXED BEGIN \"x\" END\n";
    // The compiler is called directly instead of through compile(), because the raw image is
    // needed here and the fixture hands back only parsed resources.
    auto image = kx::rc::compile_script("/src/test.rc", files, {}).image;
    // Each header is type, name, flags word and size dword, with the data right behind it. An
    // ordinal is 0xFF and a word, while a name is zero-terminated text in upper case. RCDATA
    // starts from flags 0x0030: PRELOAD adds 0x0040, giving 0x0070, and FIXED takes away the
    // moveable bit 0x0010, giving 0x0020. The second header follows the two data bytes of the
    // first without padding.
    Bytes expected = Expect()
                         .byte(0xFF)
                         .word(10)
                         .text("BLOB")
                         .word(0x0070)
                         .dword(2)
                         .word(0x0201)
                         .byte(0xFF)
                         .word(10)
                         .byte(0xFF)
                         .word(7)
                         .word(0x0020)
                         .dword(1)
                         .raw("x")
                         .bytes;
    EXPECT_EQ(hex(image), hex(expected));
}

TEST_F(FormatTest, MemoryOptionsSetAndClearFlags) {
    struct Case {
        const char* options;
        std::uint16_t flags;
    };
    // A menu starts as 0x1030: moveable 0x0010, pure 0x0020 and discardable 0x1000. FIXED clears
    // both moveable and discardable and leaves 0x0020, and a DISCARDABLE after it sets both again.
    // IMPURE clears only 0x0020. Options apply from left to right, so LOADONCALL undoes the
    // PRELOAD before it.
    for (Case c : {Case{"", 0x1030}, Case{"PRELOAD", 0x1070}, Case{"FIXED", 0x0020}, Case{"IMPURE", 0x1010},
                   Case{"FIXED DISCARDABLE", 0x1030}, Case{"PRELOAD LOADONCALL", 0x1030}})
        EXPECT_EQ(single(std::string("1 MENU ") + c.options + " BEGIN MENUITEM \"a\", 1 END", "#4").flags,
                  c.flags)
            << c.options;
}

TEST_F(FormatTest, StringsGoIntoBlocksOfSixteenLengthPrefixed) {
    auto resources = compile("STRINGTABLE BEGIN 1, \"One\" 17 \"Seventeen\" END\n"
                             "STRINGTABLE BEGIN 2, \"\" 31, \"x\" END\n");
    // The block number is id / 16 + 1, whichever statement holds the string: ids 1 and 2 share
    // block 1, and ids 17 and 31 share block 2. Two statements that each touch both blocks
    // therefore still give two resources.
    ASSERT_EQ(resources.size(), 2u);
    Expect first;
    // Slots 0 to 2: no string for id 0, "One" for id 1, and the empty string of id 2, which is
    // stored just like a missing one.
    first.byte(0).byte(3).raw("One").byte(0);
    // A block has a length byte for each of its 16 slots, so the unused ids 3 to 15 take one zero
    // each.
    for (int i = 3; i < 16; ++i)
        first.byte(0);
    EXPECT_EQ(resources[0].type, "#6");
    EXPECT_EQ(resources[0].name, "#1");
    EXPECT_EQ(resources[0].flags, 0x1030);
    EXPECT_EQ(hex(resources[0].data), hex(first.bytes));
    Expect second;
    // Block 2 starts at id 16, which is unused, so "Seventeen" is its second entry.
    second.byte(0).byte(9).raw("Seventeen");
    for (int i = 18; i < 31; ++i)
        second.byte(0);
    second.byte(1).raw("x");
    EXPECT_EQ(resources[1].name, "#2");
    EXPECT_EQ(hex(resources[1].data), hex(second.bytes));
}

TEST_F(FormatTest, StringEscapesAndLimits) {
    // Inside a script string a doubled quote stands for one quote, and both \x41 and the octal
    // \101 give "A".
    auto block = single("STRINGTABLE BEGIN 0 \"a\\tb\\n\"\"q\"\"\\x41\\101\\\\\" END", "#6");
    // Id 0 is the first slot of its block, so data[0] is its length and the text starts one byte
    // later.
    EXPECT_EQ(std::string(block.data.begin() + 1, block.data.begin() + 1 + block.data[0]), "a\tb\n\"q\"AA\\");
    // 255 is the longest string that the single length byte can describe.
    EXPECT_EQ(single("STRINGTABLE BEGIN 0 \"" + std::string(255, 'x') + "\" END", "#6").data[0], 255);
    // The highest 16-bit id falls into block 65535 / 16 + 1 = 4096.
    EXPECT_EQ(single("STRINGTABLE BEGIN 65535 \"last\" END", "#6").name, "#4096");
}

TEST_F(FormatTest, DialogTemplateWithFontMenuClassAndItems) {
    auto dialog = single(R"(1 DIALOG 10, 20, 100, 50
STYLE WS_POPUP | DS_MODALFRAME
CAPTION "Hi"
FONT 8, "Helv"
MENU 7
CLASS "ZelDialog"
BEGIN
    LTEXT "A", 5, 1, 2, 3, 4
    EDITTEXT 6, 1, 2, 3, 4, ES_AUTOHSCROLL
    CONTROL "", 7, "ZelButton", WS_TABSTOP, 1, 2, 3, 4
    CONTROL "x", 8, "button", BS_AUTOCHECKBOX | NOT WS_VISIBLE, -1, -2, 3, 4
    ICON 36, -1, 1, 2
END
)",
                         "#5");
    // The style joins WS_POPUP 0x80000000 and DS_MODALFRAME 0x80 with bits that other statements
    // imply: CAPTION adds 0x00C00000 and FONT adds 0x40. After the item count and rectangle come
    // menu, class, caption and font. Each item is rectangle, id, style, class, text and a zero
    // byte, so the id moves behind the coordinates. NOT WS_VISIBLE turns the default 0x50000000
    // into 0x40000000, negative coordinates wrap to 16 bits, and the ICON without a size gets zero
    // width and height, with its number stored as an ordinal in place of text.
    Bytes expected = Expect()
                         .dword(0x80C000C0)
                         .byte(5)
                         .word(10)
                         .word(20)
                         .word(100)
                         .word(50)
                         .byte(0xFF)
                         .word(7)
                         .text("ZelDialog")
                         .text("Hi")
                         .word(8)
                         .text("Helv")
                         .word(1)
                         .word(2)
                         .word(3)
                         .word(4)
                         .word(5)
                         .dword(0x50020000)
                         .byte(0x82)
                         .text("A")
                         .byte(0)
                         .word(1)
                         .word(2)
                         .word(3)
                         .word(4)
                         .word(6)
                         .dword(0x50810080)
                         .byte(0x81)
                         .text("")
                         .byte(0)
                         .word(1)
                         .word(2)
                         .word(3)
                         .word(4)
                         .word(7)
                         .dword(0x50010000)
                         .text("ZelButton")
                         .text("")
                         .byte(0)
                         .word(0xFFFF)
                         .word(0xFFFE)
                         .word(3)
                         .word(4)
                         .word(8)
                         .dword(0x40000003)
                         .byte(0x80)
                         .text("x")
                         .byte(0)
                         .word(1)
                         .word(2)
                         .word(0)
                         .word(0)
                         .word(0xFFFF)
                         .dword(0x50000003)
                         .byte(0x82)
                         .byte(0xFF)
                         .word(36)
                         .byte(0)
                         .bytes;
    EXPECT_EQ(hex(dialog.data), hex(expected));
    EXPECT_EQ(dialog.flags, 0x1030);
}

TEST_F(FormatTest, DialogDefaultsWithoutOptions) {
    auto dialog = single("Named DIALOG 0, 0, 10, 10 BEGIN END", "#5");
    EXPECT_EQ(dialog.name, "NAMED");
    // Without STYLE the dialog gets 0x80880000, which is WS_POPUP, WS_BORDER and WS_SYSMENU. The
    // absent menu, class and caption still take one zero byte each, whereas an absent font leaves
    // no bytes at all.
    EXPECT_EQ(hex(dialog.data), hex(Expect()
                                        .dword(0x80880000)
                                        .byte(0)
                                        .word(0)
                                        .word(0)
                                        .word(10)
                                        .word(10)
                                        .byte(0)
                                        .byte(0)
                                        .byte(0)
                                        .bytes));
    auto named_menu = single("2 DIALOG 0, 0, 1, 1 MENU MainMenu BEGIN END", "#5");
    // Style, count and rectangle take 4 + 1 + 8 = 13 bytes, so the menu name starts at offset 13.
    // It is stored in upper case, like a resource name, so that the two match.
    EXPECT_EQ(Bytes(named_menu.data.begin() + 13, named_menu.data.end()),
              Expect().text("MAINMENU").byte(0).byte(0).bytes);
}

TEST_F(FormatTest, ControlStatementsCarryTheirClassesAndDefaultStyles) {
    struct Case {
        const char* statement;
        std::uint8_t class_byte;
        std::uint32_t style;
    };
    // Every style holds WS_CHILD and WS_VISIBLE, 0x50000000, and the keyword adds its own
    // defaults, such as 0x00020000 for the text statements or 0x00010000 for the buttons that take
    // the focus. Styles in the script are merged into these: NOT WS_TABSTOP | WS_DISABLED turns
    // 0x50010000 into 0x58000000. CONTROL adds no defaults beyond the first two, and it knows the
    // standard classes in any letter case, quoted or not.
    const Case cases[] = {
        {"LTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020000},
        {"RTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020002},
        {"CTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020001},
        {"PUSHBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010000},
        {"DEFPUSHBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010001},
        {"CHECKBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010002},
        {"AUTOCHECKBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010003},
        {"STATE3 \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010005},
        {"AUTO3STATE \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010006},
        {"RADIOBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010004},
        {"AUTORADIOBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010009},
        {"GROUPBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50000007},
        {"EDITTEXT 1, 0, 0, 1, 1", 0x81, 0x50810000},
        {"LISTBOX 1, 0, 0, 1, 1", 0x83, 0x50A00001},
        {"COMBOBOX 1, 0, 0, 1, 1, CBS_DROPDOWNLIST", 0x85, 0x50010003},
        {"SCROLLBAR 1, 0, 0, 1, 1, SBS_VERT", 0x84, 0x50000001},
        {"ICON \"App\", 1, 0, 0, 1, 1, WS_BORDER", 0x82, 0x50800003},
        {"PUSHBUTTON \"t\", 1, 0, 0, 1, 1, NOT WS_TABSTOP | WS_DISABLED", 0x80, 0x58000000},
        {"CONTROL \"t\", 1, EDIT, ES_MULTILINE, 0, 0, 1, 1", 0x81, 0x50000004},
        {"CONTROL \"t\", 1, \"ListBox\", 0, 0, 0, 1, 1", 0x83, 0x50000000},
        {"CONTROL \"t\", 1, \"SCROLLBAR\", 0, 0, 0, 1, 1", 0x84, 0x50000000},
        {"CONTROL \"t\", 1, \"combobox\", 0, 0, 0, 1, 1", 0x85, 0x50000000},
        {"CONTROL \"t\", 1, \"Static\", 0, 0, 0, 1, 1", 0x82, 0x50000000},
    };
    for (const Case& c : cases) {
        auto dialog = single(std::string("1 DIALOG 0, 0, 9, 9 BEGIN ") + c.statement + " END", "#5");
        // The first item follows style, count, rectangle and the three empty strings for menu,
        // class and caption. This holds only while the dialog has no FONT, MENU, CLASS or CAPTION.
        const std::size_t item = 4 + 1 + 8 + 3;
        // Rectangle and id fill the item's first 10 bytes, the style the next 4, and the class
        // byte stands at 14. Stopping here keeps the reads below inside the data.
        ASSERT_GT(dialog.data.size(), item + 15) << c.statement;
        // The bytes promote to int, so the top one is made unsigned before a shift by 24 that
        // could reach the sign bit.
        std::uint32_t style = dialog.data[item + 10] | dialog.data[item + 11] << 8 |
                              dialog.data[item + 12] << 16 |
                              static_cast<std::uint32_t>(dialog.data[item + 13]) << 24;
        EXPECT_EQ(dialog.data[item + 14], c.class_byte) << c.statement;
        EXPECT_EQ(style, c.style) << c.statement;
    }
}

TEST_F(FormatTest, MenuTemplateMarksPopupsAndTheEndOfEachLevel) {
    auto menu = single(R"(Main MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open\tCtrl+O", 10, CHECKED GRAYED
        MENUITEM SEPARATOR
        POPUP "Recent", INACTIVE
        BEGIN
            MENUITEM "a", 20
        END
    END
    MENUITEM "&Help", 12, HELP, MENUBREAK
    POPUP "Last" { MENUITEM "Right\aAligned", 13, MENUBARBREAK }
END
)",
                       "#4");
    // Two zero words open the template. A popup (0x0010) has no id and is followed by its
    // children, while 0x0080 marks the last entry of a level, so "Recent" with INACTIVE is 0x0010
    // | 0x0080 | 0x0002 = 0x0092. A separator is an entry with zero flags, zero id and empty text.
    // The script's \a becomes the byte 0x08. The expected literal is split after it because the
    // "A" that follows would otherwise be read as another hex digit.
    Bytes expected = Expect()
                         .word(0)
                         .word(0)
                         .word(0x0010)
                         .text("&File")
                         .word(0x0009)
                         .word(10)
                         .text("&Open\tCtrl+O")
                         .word(0x0000)
                         .word(0)
                         .text("")
                         .word(0x0092)
                         .text("Recent")
                         .word(0x0080)
                         .word(20)
                         .text("a")
                         .word(0x4040)
                         .word(12)
                         .text("&Help")
                         .word(0x0090)
                         .text("Last")
                         .word(0x00A0)
                         .word(13)
                         .text("Right\x08"
                               "Aligned")
                         .bytes;
    EXPECT_EQ(menu.name, "MAIN");
    EXPECT_EQ(hex(menu.data), hex(expected));
}

TEST_F(FormatTest, AcceleratorEntriesAreFiveBytesAndTheLastIsMarked) {
    auto table = single(R"(Keys ACCELERATORS
BEGIN
    "^C", 100
    "a", 101, ASCII, ALT
    "x", 102, VIRTKEY, CONTROL
    VK_F1, 103, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT
    65, 104
END
)",
                        "#9");
    // An entry is a flags byte, a key word and an id word. "^C" becomes the control character 3,
    // and a letter with VIRTKEY is stored in upper case, since virtual key codes of letters are
    // the capitals. The flags add up: VIRTKEY 0x01, NOINVERT 0x02, SHIFT 0x04, CONTROL 0x08 and
    // ALT 0x10 make 0x1F for F1. 0x80 marks the last entry, from which a reader learns where the
    // table ends.
    Bytes expected = Expect()
                         .byte(0x00)
                         .word(3)
                         .word(100)
                         .byte(0x10)
                         .word('a')
                         .word(101)
                         .byte(0x09)
                         .word('X')
                         .word(102)
                         .byte(0x1F)
                         .word(0x70)
                         .word(103)
                         .byte(0x80)
                         .word(65)
                         .word(104)
                         .bytes;
    EXPECT_EQ(hex(table.data), hex(expected));
}

TEST_F(FormatTest, RcdataHoldsWordsLongsAndUnterminatedStrings) {
    // The length is given because the first byte is zero and would otherwise end the string.
    files.files["/src/blob.bin"] = std::string("\x00\x01\xFF", 3);
    auto resources = compile("1 RCDATA BEGIN 1, -1, 0x12345678L, \"ab\", 3L END\n2 RCDATA \"blob.bin\"\n");
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].flags, 0x0030);
    // A number takes a word, or a dword with the L suffix even when it is as small as 3. Strings
    // get no terminator, so the bytes of 3L follow "ab" directly.
    EXPECT_EQ(hex(resources[0].data),
              hex(Expect().word(1).word(0xFFFF).dword(0x12345678).raw("ab").dword(3).bytes));
    // The file form copies the bytes unchanged, zero and 0xFF included.
    EXPECT_EQ(hex(resources[1].data), hex((Bytes{0x00, 0x01, 0xFF})));
}

} // namespace
} // namespace kxtest
