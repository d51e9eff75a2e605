// Bitmaps, icons and cursors read from files beside the script.
#include "rc_fixture.h"

namespace kxtest {
namespace {

// The start of a BITMAPINFOHEADER with its planes and bit count, padded to `size` bytes.
std::string info_header(std::uint16_t planes, std::uint16_t bit_count, std::size_t size) {
    Expect header;
    // These fields fill the first 16 bytes: header size 40, width 1, height 2, then planes and bit
    // count.
    header.dword(40).dword(1).dword(2).word(planes).word(bit_count);
    // The filler is not zero, so bytes lost or moved show up in a comparison. A size below 16
    // would cut off the fields above.
    header.bytes.resize(size, 0xAB);
    return std::string(header.bytes.begin(), header.bytes.end());
}

// One picture for icon_file: the fields of its directory entry and the bytes stored for it. Size
// and offset are missing because icon_file works them out.
struct FileImage {
    std::uint8_t width, height, colours;
    std::uint16_t word1, word2; // planes and bit count, or the cursor's hot spot
    std::string bits;
};

// Builds an icon file (type 1) or cursor file (type 2): a 6-byte header, one 16-byte entry per
// image, then all the image bits in the same order.
std::string icon_file(std::uint16_t type, const std::vector<FileImage>& images) {
    Expect file;
    file.word(0).word(type).word(static_cast<std::uint16_t>(images.size()));
    // The first image starts right behind the directory. With two images that is 6 + 32 = 38, and
    // each further offset grows by the size of the image before it.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const FileImage& image : images) {
        file.byte(image.width)
            .byte(image.height)
            .byte(image.colours)
            .byte(0)
            .word(image.word1)
            .word(image.word2);
        file.dword(static_cast<std::uint32_t>(image.bits.size())).dword(offset);
        offset += static_cast<std::uint32_t>(image.bits.size());
    }
    for (const FileImage& image : images)
        file.raw(image.bits);
    return std::string(file.bytes.begin(), file.bytes.end());
}

Bytes bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

using ImageTest = RcTest;

TEST_F(ImageTest, BitmapIsTheFileWithoutItsFileHeader) {
    // The explicit length 12 keeps the zero bytes of the colour table and the pixel row.
    std::string dib = info_header(1, 1, 40) + std::string("\0\0\0\0\xFF\xFF\xFF\0\x80\0\0\0", 12);
    // "BM" and 12 zeros make up the 14-byte file header that the resource must not contain.
    files.files["/src/res/logo.bmp"] = "BM" + std::string(12, '\0') + dib;
    // After C++ unescaping the script holds a doubled backslash, which stands for a single one,
    // and the file is still found under its forward-slash path beside the script.
    auto bitmap = single("Logo BITMAP \"res\\\\logo.bmp\"", "#2");
    EXPECT_EQ(bitmap.name, "LOGO");
    EXPECT_EQ(hex(bitmap.data), hex(bytes(dib)));
}

TEST_F(ImageTest, IconFileBecomesImagesAndAGroupDirectory) {
    std::string large = info_header(1, 4, 60), small = info_header(1, 8, 50);
    // The first entry leaves planes and bit count at zero although its image header says 1 and 4,
    // so the group directory can only get them from the image itself.
    files.files["/src/app.ico"] = icon_file(1, {{32, 32, 16, 0, 0, large}, {16, 16, 0, 1, 8, small}});
    std::string cursor_bits = info_header(1, 1, 44);
    // The cursor lies in /inc, not beside the script, so finding it takes the include search.
    files.files["/inc/hand.cur"] = icon_file(2, {{32, 32, 2, 5, 7, cursor_bits}});
    auto resources = compile("36 ICON \"app.ico\"\nHand CURSOR \"hand.cur\"\n");
    // Two icon images and their group, then one cursor image and its group.
    ASSERT_EQ(resources.size(), 5u);

    EXPECT_EQ(resources[0].type, "#3");
    EXPECT_EQ(resources[0].name, "#1");
    EXPECT_EQ(hex(resources[0].data), hex(bytes(large)));
    EXPECT_EQ(resources[1].name, "#2");
    EXPECT_EQ(hex(resources[1].data), hex(bytes(small)));
    EXPECT_EQ(resources[2].type, "#14");
    EXPECT_EQ(resources[2].name, "#36");
    // Group entries end in the image's resource number, a word, where the file has a dword offset.
    // The 1 and 4 of the first entry come from its image header.
    EXPECT_EQ(hex(resources[2].data), hex(Expect()
                                              .word(0)
                                              .word(1)
                                              .word(2)
                                              .byte(32)
                                              .byte(32)
                                              .byte(16)
                                              .byte(0)
                                              .word(1)
                                              .word(4)
                                              .dword(60)
                                              .word(1)
                                              .byte(16)
                                              .byte(16)
                                              .byte(0)
                                              .byte(0)
                                              .word(1)
                                              .word(8)
                                              .dword(50)
                                              .word(2)
                                              .bytes));

    EXPECT_EQ(resources[3].type, "#1");
    // Numbering of images continues across types, so the cursor image follows the icons as 3.
    EXPECT_EQ(resources[3].name, "#3");
    // The hot spot moves from the file's directory to the front of the image. The size in the
    // group counts these 4 bytes, 44 + 4 = 48, and the group gives the height as 64, twice the 32
    // of the file.
    EXPECT_EQ(hex(resources[3].data), hex(Expect().word(5).word(7).raw(cursor_bits).bytes));
    EXPECT_EQ(resources[4].type, "#12");
    EXPECT_EQ(resources[4].name, "HAND");
    EXPECT_EQ(
        hex(resources[4].data),
        hex(Expect().word(0).word(2).word(1).word(32).word(64).word(1).word(1).dword(48).word(3).bytes));
}

TEST_F(ImageTest, DamagedFilesAreReported) {
    struct Case {
        const char* statement;
        std::string file;
        const char* message;
    };
    // The cut lengths are chosen by layout. 12 bytes hold the 6-byte header and only part of the
    // one entry. With one image the bits start at 6 + 16 = 22 and "xyz" would end at 25, so a file
    // of 23 bytes has a whole directory but an image that runs past the end.
    const Case cases[] = {
        {"1 BITMAP \"f\"", "XX" + std::string(60, '\0'), "/src/test.rc:1: '/src/f': not a bitmap file"},
        {"1 BITMAP \"f\"", "BM" + std::string(12, '\0') + "\x07",
         "/src/test.rc:1: '/src/f': not a bitmap file"},
        {"1 ICON \"f\"", icon_file(2, {{1, 1, 0, 0, 0, "x"}}), "/src/test.rc:1: '/src/f': not an icon file"},
        {"1 CURSOR \"f\"", icon_file(1, {{1, 1, 0, 0, 0, "x"}}),
         "/src/test.rc:1: '/src/f': not a cursor file"},
        {"1 ICON \"f\"", icon_file(1, {}), "/src/test.rc:1: '/src/f': holds no image"},
        {"1 ICON \"f\"", icon_file(1, {{1, 1, 0, 0, 0, "x"}}).substr(0, 12), "the directory is cut short"},
        {"1 ICON \"f\"", icon_file(1, {{1, 1, 0, 0, 0, "xyz"}}).substr(0, 23),
         "image 1 lies outside the file"},
    };
    for (const Case& c : cases) {
        files.files["/src/f"] = c.file;
        // Only a part of the message has to match, which lets the last two cases leave out the
        // file and line.
        EXPECT_NE(error_of(c.statement).find(c.message), std::string::npos)
            << c.statement << ": " << c.message;
    }
}

} // namespace
} // namespace kxtest
