// The image an icon or cursor directory offers for a display.
#include "user/icon_directory.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxtest {
namespace {

using kx::platform::best_image;
using kx::platform::IconKind;
using kx::platform::ImageWanted;

// The cases list the fields in this order: width, height, bits, colours. Images of 8 bits have 0
// colours because their count of 256 does not fit into the entry's single byte.
struct Image {
    int width, height, bits; // bits 0: only the colour count tells
    int colours;
};

// Appends the low 16 bits, low byte first: 258 becomes the bytes 2 and 1.
void put_word(std::vector<std::uint8_t>& out, int value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

// A directory as the resource compiler writes it; image i has the ordinal i + 1.
std::vector<std::uint8_t> directory(IconKind kind, const std::vector<Image>& images) {
    std::vector<std::uint8_t> out;
    put_word(out, 0);
    put_word(out, kind == IconKind::icon ? 1 : 2);
    put_word(out, int(images.size()));
    int ordinal = 0;
    for (const Image& image : images) {
        // The two kinds lay out the first six bytes of an entry differently, but both entries come
        // to 14 bytes. With the header of 6, a directory of one image has 20.
        if (kind == IconKind::icon) {
            out.insert(out.end(), {std::uint8_t(image.width), std::uint8_t(image.height),
                                   std::uint8_t(image.colours), 0});
            put_word(out, image.bits ? 1 : 0);
        } else {
            put_word(out, image.width);
            // A cursor's entry counts the picture and its mask together, so a cursor 32 high is
            // stored as 64.
            put_word(out, image.height * 2);
            put_word(out, 1);
        }
        put_word(out, image.bits);
        out.insert(out.end(), {0, 1, 0, 0}); // bytes in the image
        put_word(out, ++ordinal);
    }
    return out;
}

TEST(IconDirectoryTest, ChoosesTheNearestSizeThenTheRichestColoursTheDisplayShows) {
    struct Case {
        std::vector<Image> images;
        ImageWanted wanted;
        WORD chosen;
        const char* why;
    };
    const Case cases[] = {
        {{{16, 16, 4, 16}, {32, 32, 4, 16}, {48, 48, 4, 16}}, {32, 32, 24}, 2, "the system size"},
        {{{16, 16, 4, 16}, {48, 48, 4, 16}}, {32, 32, 24}, 1, "the first of two as near"},
        {{{16, 16, 8, 0}, {32, 32, 1, 2}}, {32, 32, 24}, 2, "size before colours"},
        {{{32, 32, 1, 2}, {32, 32, 8, 0}, {32, 32, 4, 16}}, {32, 32, 24}, 2, "the most colours"},
        {{{32, 32, 1, 2}, {32, 32, 8, 0}, {32, 32, 4, 16}}, {32, 32, 4}, 3, "no more than the display's"},
        {{{32, 32, 1, 2}, {32, 32, 8, 0}, {32, 32, 4, 16}}, {32, 32, 1}, 1, "black and white"},
        {{{32, 32, 8, 0}, {32, 32, 4, 16}}, {32, 32, 1}, 2, "the fewest above the display's"},
        {{{32, 32, 0, 2}, {32, 32, 0, 16}}, {32, 32, 4}, 2, "colour counts when the bits are 0"},
    };
    // Ordinals start at 1, which leaves 0 to mean that no image was found. In the second case 16
    // and 48 are both 16 away from 32, so the first wins; in the seventh both images exceed the
    // display's 1 bit, so 4 bits win over 8.
    for (const Case& c : cases)
        EXPECT_EQ(best_image(directory(IconKind::icon, c.images), IconKind::icon, c.wanted), c.chosen)
            << c.why;
}

TEST(IconDirectoryTest, CursorEntriesCountTheMaskInTheirHeight) {
    auto cursors = directory(IconKind::cursor, {{16, 16, 1, 0}, {32, 32, 1, 0}});
    // Were the heights not halved, the entries would read 16 x 32 and 32 x 64. Adding up the
    // differences in width and height would then give 16 against 32 and choose the wrong cursor.
    EXPECT_EQ(best_image(cursors, IconKind::cursor, {32, 32, 24}), 2);
    EXPECT_EQ(best_image(cursors, IconKind::cursor, {16, 16, 24}), 1);
}

TEST(IconDirectoryTest, RefusesDamagedDirectories) {
    const auto icons = directory(IconKind::icon, {{32, 32, 4, 16}});
    auto wrong_reserved = icons;
    wrong_reserved[0] = 1;
    auto no_images = icons;
    // Byte 4 is the low byte of the image count, so the directory now claims no images although an
    // entry still follows.
    no_images[4] = 0;
    const std::vector<std::uint8_t> cases[] = {
        {},
        {icons.begin(), icons.begin() + 5},
        {icons.begin(), icons.end() - 1},
        wrong_reserved,
        no_images,
        directory(IconKind::cursor, {{32, 32, 1, 0}}),
    };
    // The cuts leave 5 bytes, one short of the header, and 19, one short of the only entry. The
    // last case is sound in itself but holds a cursor where an icon is asked for.
    for (const auto& bytes : cases)
        EXPECT_FALSE(best_image(bytes, IconKind::icon, {32, 32, 24})) << bytes.size() << " bytes";
}

} // namespace
} // namespace kxtest
