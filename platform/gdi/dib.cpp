/*
 * Reads the Windows bitmap format into plain colours and writes plain colours back as an
 * uncompressed bitmap. parse_dib_info checks the header, masks and colour table and fills a
 * DibFormat, which every later step takes as already checked. dib_bits_within then picks the bits
 * out of what follows the info, and decode_dib_bits turns them into a ColourImage, either row by
 * row or by playing back RLE codes. Both decoders write through one Decoder, which settles the row
 * order. A step reports failure as a non-empty string, so its other results count only when that
 * string is empty.
 */
#include "gdi/dib.h"

#include "gdi/surface.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kx::platform {

namespace {

// Both limits hold at once, in read_header: 32767 x 512 is 16,776,704 pixels and passes, while
// 32767 x 513 is 16,809,471 and is refused.
constexpr int max_side = 32767;
constexpr std::size_t max_pixels = 16u * 1024 * 1024;
constexpr LONG max_pels_per_meter = 1000000; // 25400 dots per inch
// Windows 3.x takes a BITMAPINFO through a far pointer: header, masks and colour table in 64 KB.
constexpr std::size_t max_info_size = 65536;
constexpr DWORD bi_alpha_bitfields = 6;
// What a compressed bitmap may grow to (see decode_dib_bits).
constexpr std::size_t rle_free_pixels = std::size_t(1) << 20;
constexpr std::size_t rle_pixels_per_byte = 256;

// Puts a little-endian value together byte by byte, so `at` needs no alignment. The caller must
// have made sure that four bytes lie there.
DWORD read32(std::span<const BYTE> d, std::size_t at) {
    return DWORD(d[at]) | (DWORD(d[at + 1]) << 8) | (DWORD(d[at + 2]) << 16) | (DWORD(d[at + 3]) << 24);
}
WORD read16(std::span<const BYTE> d, std::size_t at) {
    return WORD(d[at] | (d[at + 1] << 8));
}

// Only these exact sizes pass, because read_header decides from the size alone which fields exist
// and where the masks and colour table begin.
bool known_header_size(DWORD size) {
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

// Sees to it that the three masks are non-empty, separate and unbroken. masked_colour depends on
// this: an empty mask would make it divide by zero.
DibError check_masks(const DibFormat& f) {
    DWORD all = 0;
    for (DWORD mask : f.masks) {
        if (mask == 0)
            return "a colour mask is empty";
        if (all & mask)
            return "colour masks overlap";
        // Each mask must be one run of bits.
        DWORD shifted = mask >> std::countr_zero(mask);
        // A run of ones moved down to bit 0 shares no bit with its successor: 0x7C00 becomes 0x1F,
        // and 0x1F & 0x20 is 0. A mask with a gap, such as 0x5, gives 0x5 & 0x6 = 4 and is
        // refused.
        if ((shifted & (shifted + 1)) != 0)
            return "a colour mask is not contiguous";
        all |= mask;
    }
    // A 16-bit pixel is widened with zeros, so a mask reaching above bit 15 would pick up bits
    // that no pixel can set.
    if (f.bit_count == 16 && (all >> 16) != 0)
        return "colour masks exceed 16 bits";
    return {};
}

// Takes each channel out of the pixel and stretches it to 0..255, rounding to the nearest. A 5-bit
// value of 16 gives (16 * 255 + 15) / 31 = 132, and the largest value, 31, gives exactly 255.
COLORREF masked_colour(const DibFormat& f, DWORD value) {
    BYTE channel[3];
    for (int i = 0; i < 3; ++i) {
        DWORD mask = f.masks[i];
        int shift = std::countr_zero(mask);
        int bits = std::popcount(mask);
        DWORD v = (value & mask) >> shift;
        // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full mask.
        DWORD max = bits >= 32 ? 0xFFFFFFFFu : (DWORD(1) << bits) - 1;
        // The product needs 64 bits: a wide mask, say of 30 bits, would overflow 32 bits once
        // multiplied by 255.
        channel[i] = BYTE((std::uint64_t(v) * 255 + max / 2) / max);
    }
    return RGB(channel[0], channel[1], channel[2]);
}

} // namespace

// Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits, so (120 + 31)
// / 32 = 4 double words, or 16 bytes; a single 1-bit pixel still takes 4.
std::size_t dib_stride(int width, int bit_count) {
    return (std::size_t(width) * std::size_t(bit_count) + 31) / 32 * 4;
}

namespace {

// Where the parts of a BITMAPINFO after its header lie, as its header gives them.
struct InfoLayout {
    // Both positions are byte offsets from the start of the header.
    std::size_t masks_at = 0;
    std::size_t mask_count = 0; // 0: the masks are in the header, or the defaults
    std::size_t table_at = 0;
    std::size_t entries = 0; // of the colour table; only the first 2^bits give pixel colours
    std::size_t entry_size = 4;
};

// Reads the header that `info` starts with into `f` and finds where the masks and the colour
// table lie, f.info_size ending after the table. `info` holds at least the header.
DibError read_header(std::span<const BYTE> info, bool pal_colours, DibFormat& f, InfoLayout& layout) {
    // Twelve bytes cover the size field and the whole of the shortest header. Longer headers are
    // checked again once their size is known, before any field past these is read.
    if (info.size() < 12)
        return "bitmap header is truncated";
    f.header_size = read32(info, 0);
    if (!known_header_size(f.header_size))
        return "bitmap header size " + std::to_string(f.header_size) + " is not a known one";
    if (info.size() < f.header_size)
        return "bitmap header is truncated";
    LONG width;
    LONG height;
    WORD planes;
    DWORD colours_used = 0;
    // The core header has no colour count, so colours_used stays 0 and the table gets its full
    // 2^bits entries, each of three bytes instead of four.
    if (f.header_size == 12) { // BITMAPCOREHEADER: unsigned sizes, always bottom up
        width = read16(info, 4);
        height = read16(info, 6);
        planes = read16(info, 8);
        f.bit_count = read16(info, 10);
        layout.entry_size = 3;
    } else {
        width = LONG(read32(info, 4));
        height = LONG(read32(info, 8));
        planes = read16(info, 12);
        f.bit_count = read16(info, 14);
        // Each field is read only when the header is long enough to hold it. A field that is
        // absent keeps what `f` came in with, so callers pass a fresh DibFormat, whose defaults
        // mean uncompressed and no stated size.
        if (f.header_size >= 20)
            f.compression = read32(info, 16);
        if (f.header_size >= 24)
            f.image_size = read32(info, 20);
        if (f.header_size >= 32) {
            f.x_pels_per_meter = LONG(read32(info, 24));
            f.y_pels_per_meter = LONG(read32(info, 28));
        }
        if (f.header_size >= 36)
            colours_used = read32(info, 32);
        // OS/2 2.x headers use compression 3 and 4 for Huffman and 24-bit RLE.
        if (f.header_size == 16 || f.header_size == 64) {
            // Without this test, 3 would be taken for BI_BITFIELDS further down and the data read
            // as masks.
            if (f.compression == 3 || f.compression == 4)
                return "OS/2 Huffman and 24-bit RLE compression are not supported";
        }
    }
    if (planes != 1)
        return "bitmap has " + std::to_string(planes) + " planes; a DIB has 1";
    switch (f.bit_count) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return "bit count " + std::to_string(f.bit_count) + " is not supported";
    }
    if (width <= 0)
        return "bitmap width " + std::to_string(width) + " is not positive";
    // The lowest LONG has no positive counterpart, so it is turned away together with zero before
    // the sign is flipped below.
    if (height == 0 || height == std::numeric_limits<LONG>::min())
        return "bitmap height is zero";
    // A negative height means that the first row in the data is the top one: -480 becomes 480 rows
    // with top_down set. From here on the height is positive.
    f.top_down = height < 0;
    f.width = width;
    f.height = f.top_down ? -height : height;
    // The sides are tested before the product, which therefore stays below 2^30 and cannot
    // overflow.
    if (f.width > max_side || f.height > max_side ||
        std::size_t(f.width) * std::size_t(f.height) > max_pixels)
        return "bitmap of " + std::to_string(f.width) + " x " + std::to_string(f.height) +
               " pixels is too large";
    if (f.x_pels_per_meter < 0 || f.y_pels_per_meter < 0 || f.x_pels_per_meter > max_pels_per_meter ||
        f.y_pels_per_meter > max_pels_per_meter)
        return "bitmap resolution is implausible";

    // Ties each compression to the depths it can carry. The decoders rely on it: decode_rle tells
    // 4-bit from 8-bit data by the compression alone.
    switch (f.compression) {
    case BI_RGB:
        break;
    case BI_RLE8:
        if (f.bit_count != 8)
            return "RLE8 compression needs 8 bits per pixel";
        break;
    case BI_RLE4:
        if (f.bit_count != 4)
            return "RLE4 compression needs 4 bits per pixel";
        break;
    case BI_BITFIELDS:
    case bi_alpha_bitfields:
        if (f.bit_count != 16 && f.bit_count != 32)
            return "bit-field masks need 16 or 32 bits per pixel";
        break;
    default:
        return "compression " + std::to_string(f.compression) + " is not supported";
    }
    if (f.top_down && f.compression != BI_RGB && f.compression != BI_BITFIELDS &&
        f.compression != bi_alpha_bitfields)
        return "a compressed bitmap cannot be top down";

    // Masks follow a header too short to hold them: red, green, blue and, for alpha bit fields,
    // an alpha mask that is ignored.
    layout.masks_at = f.header_size;
    // Headers of 52 bytes and more hold the masks themselves. With a 40-byte header, three masks
    // put the colour table at 52 and four put it at 56.
    if ((f.compression == BI_BITFIELDS || f.compression == bi_alpha_bitfields) && f.header_size < 52)
        layout.mask_count = f.compression == bi_alpha_bitfields ? 4 : 3;
    layout.table_at = layout.masks_at + layout.mask_count * 4;
    // Depths above 8 may carry a table too. It is counted here so that info_size ends after it and
    // the bits are found, though no palette is made from it.
    layout.entries = colours_used;
    if (f.bit_count <= 8 && layout.entries == 0)
        layout.entries = std::size_t(1) << f.bit_count;
    // Palette indices are two bytes each whatever the header, so this overrides the sizes of 3 and
    // 4.
    if (pal_colours)
        layout.entry_size = 2;
    // Dividing the room that is left avoids multiplying an entry count that may be close to 2^32.
    // With the table at 40 and 4-byte entries, up to 65496 / 4 = 16374 entries fit.
    if (layout.entries > (max_info_size - layout.table_at) / layout.entry_size)
        return "colour table of " + std::to_string(layout.entries) + " entries is larger than 64 KB";
    f.info_size = layout.table_at + layout.entries * layout.entry_size;
    return {};
}

} // namespace

// read_header only works out where the parts should lie. The two size checks after it make sure
// they are really there, and every read of masks and table below depends on them.
DibError parse_dib_info(std::span<const BYTE> info, bool pal_colours, DibFormat& f) {
    InfoLayout layout;
    if (DibError e = read_header(info, pal_colours, f, layout); !e.empty())
        return e;
    if (info.size() < layout.table_at)
        return "bit-field masks are truncated";
    if (info.size() < f.info_size)
        return "colour table of " + std::to_string(layout.entries) + " entries does not fit in the data";

    // The masks come from one of three places: after a short header, at offset 40 inside a longer
    // one, or the defaults, which are 5 bits a channel for 16-bit pixels and 8 for 32-bit ones. A
    // fourth, alpha mask is stepped over by the layout and never read.
    if (layout.mask_count > 0) {
        for (std::size_t i = 0; i < 3; ++i)
            f.masks[i] = read32(info, layout.masks_at + i * 4);
    } else if (f.compression == BI_BITFIELDS || f.compression == bi_alpha_bitfields) {
        for (std::size_t i = 0; i < 3; ++i)
            f.masks[i] = read32(info, 40 + i * 4);
    } else if (f.bit_count == 16) {
        f.masks[0] = 0x7C00, f.masks[1] = 0x03E0, f.masks[2] = 0x001F;
    } else if (f.bit_count == 32) {
        f.masks[0] = 0xFF0000, f.masks[1] = 0x00FF00, f.masks[2] = 0x0000FF;
    }
    if (f.bit_count == 16 || f.bit_count == 32) {
        if (DibError e = check_masks(f); !e.empty())
            return e;
    }

    if (f.bit_count <= 8) {
        // Entries past 2^bits are dropped: a 4-bit image with 256 entries keeps 16. With fewer
        // entries the palette stays short, and a pixel that points past its end is refused while
        // decoding.
        f.palette.resize(std::min(layout.entries, std::size_t(1) << f.bit_count));
        for (std::size_t i = 0; i < f.palette.size(); ++i) {
            std::size_t e = layout.table_at + i * layout.entry_size;
            // The table stores blue first, then green and red. Palette indices are cut to their
            // low four bits, so 17 takes entry 1.
            f.palette[i] =
                pal_colours ? vga_palette()[read16(info, e) & 0xF] : RGB(info[e + 2], info[e + 1], info[e]);
        }
        if (f.palette.empty())
            return "colour table is empty";
    }
    return {};
}

// With no size given, the info is read in steps: the size field, then the header, then everything
// up to the info_size this yields. An unknown size is refused before anything past the size field
// is read. The caller must own readable memory as far as its header claims. The first pass fills a
// scratch format, so `f` still arrives fresh at the second.
DibError parse_dib_info(const BITMAPINFO* info, bool pal_colours, DibFormat& f) {
    if (!info)
        return "no bitmap info";
    const auto* bytes = reinterpret_cast<const BYTE*>(info);
    DibFormat header;
    InfoLayout layout;
    // The header tells how far the info reaches; its first field how long the header is.
    if (DibError e = read_header({bytes, std::max<std::size_t>(12, read32({bytes, 4}, 0))}, pal_colours,
                                 header, layout);
        !e.empty())
        return e;
    return parse_dib_info({bytes, header.info_size}, pal_colours, f);
}

// An RLE size of 0, or one past the data, leaves all the bytes in place, since the end-of-bitmap
// mark ends the picture anyway. Uncompressed bits are not cut either; decode_uncompressed works
// out for itself how many it needs.
DibError dib_bits_within(const DibFormat& f, std::span<const BYTE> following, std::span<const BYTE>& bits) {
    bits = following;
    if (f.compression != BI_RLE8 && f.compression != BI_RLE4) {
        if (f.image_size > following.size())
            return "image size " + std::to_string(f.image_size) + " exceeds the data";
    } else if (f.image_size != 0 && f.image_size <= following.size()) {
        bits = following.first(f.image_size);
    }
    return {};
}

// Reads the sizes without the limits of read_header, and passes the width on as it stands. For an
// unknown header neither output is touched.
bool dib_dimensions(const BITMAPINFOHEADER* header, int& width, int& height) {
    if (header->biSize == 12) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
        width = core->bcWidth;
        height = core->bcHeight;
        return true;
    }
    if (!known_header_size(header->biSize))
        return false;
    width = header->biWidth;
    // std::abs is undefined for the lowest LONG, so that height is given as 0.
    height = header->biHeight == std::numeric_limits<LONG>::min() ? 0 : std::abs(header->biHeight);
    return true;
}

namespace {

// The one place where decoded pixels reach the image. The image must have its full size
// beforehand, and x and row must lie inside it: only the palette index is checked here. It keeps
// references, so the format and image have to outlive it.
class Decoder {
public:
    Decoder(const DibFormat& f, ColourImage& image) : f_(f), image_(image) {}

    DibError put_index(int x, int row, unsigned index) {
        if (index >= f_.palette.size())
            return "pixel colour index " + std::to_string(index) + " is beyond the colour table";
        put(x, row, f_.palette[index]);
        return {};
    }
    // row counts in file order (bottom up unless top down)
    void put(int x, int row, COLORREF c) {
        // In a bottom-up image of 10 rows, row 0 of the data lands on y = 9.
        int y = f_.top_down ? row : f_.height - 1 - row;
        image_.pixels[std::size_t(y) * std::size_t(f_.width) + std::size_t(x)] = c;
    }

private:
    const DibFormat& f_;
    ColourImage& image_;
};

DibError decode_uncompressed(const DibFormat& f, std::span<const BYTE> bits, Decoder& out) {
    std::size_t stride = dib_stride(f.width, f.bit_count);
    // The last row may lack its padding. A 5 x 2 image of 24 bits has a stride of 16 but needs
    // only 16 + 15 = 31 bytes. This one check covers all the reads in the loop.
    std::size_t needed =
        stride * std::size_t(f.height - 1) + (std::size_t(f.width) * std::size_t(f.bit_count) + 7) / 8;
    if (bits.size() < needed)
        return "bitmap bits are truncated";
    for (int row = 0; row < f.height; ++row) {
        std::span<const BYTE> line = bits.subspan(std::size_t(row) * stride);
        for (int x = 0; x < f.width; ++x) {
            switch (f.bit_count) {
            case 1:
            case 2:
            case 4:
            case 8: {
                std::size_t bit = std::size_t(x) * std::size_t(f.bit_count);
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, pixel 3
                // starts at bit 12, which is byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
                unsigned value = (line[bit / 8] >> (8 - f.bit_count - bit % 8)) & ((1u << f.bit_count) - 1);
                if (DibError e = out.put_index(x, row, value); !e.empty())
                    return e;
                break;
            }
            case 16:
                out.put(x, row, masked_colour(f, read16(line, std::size_t(x) * 2)));
                break;
            case 24: {
                std::size_t at = std::size_t(x) * 3;
                // The bytes are stored blue, green, red, the reverse of what RGB takes.
                out.put(x, row, RGB(line[at + 2], line[at + 1], line[at]));
                break;
            }
            case 32:
                out.put(x, row, masked_colour(f, read32(line, std::size_t(x) * 4)));
                break;
            }
        }
    }
    return {};
}

// RLE8 and RLE4: runs and literal strings per row, with escapes for end of line, end of bitmap
// and delta moves. Pixels that the data skips keep the first palette colour.
DibError decode_rle(const DibFormat& f, std::span<const BYTE> bits, Decoder& out) {
    bool four = f.compression == BI_RLE4;
    std::size_t at = 0;
    int x = 0;
    int row = 0;
    // Hands out the next byte, or false at the end of the data, leaving the position alone.
    auto take = [&](BYTE& b) {
        if (at >= bits.size())
            return false;
        b = bits[at++];
        return true;
    };
    // Decoder does not check positions, so it is done here before each pixel. x may come to rest
    // at the width after a full row, but the next pixel then needs an end of line first: runs do
    // not wrap.
    auto put = [&](unsigned index) -> DibError {
        if (x >= f.width || row >= f.height)
            return "RLE data runs past the edge of the bitmap";
        DibError e = out.put_index(x++, row, index);
        return e;
    };
    // Every pass uses up at least two bytes, so the loop ends with the data at the latest. Data
    // that runs out before the end mark is an error.
    for (;;) {
        BYTE count;
        BYTE value;
        if (!take(count) || !take(value))
            return "RLE data ends without an end-of-bitmap mark";
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                // In RLE4 the two halves of the byte take turns, high one first: count 5 with
                // value 0x12 gives 1, 2, 1, 2, 1.
                unsigned index = four ? ((i & 1) ? value & 0xF : value >> 4) : value;
                if (DibError e = put(index); !e.empty())
                    return e;
            }
            continue;
        }
        switch (value) {
        case 0: // end of line
            // After the last line the row equals the height. That is allowed, so that an
            // end-of-bitmap mark can still follow; one more line is refused after the switch.
            x = 0;
            ++row;
            break;
        case 1:
            return {}; // end of bitmap
        case 2: {      // delta
            BYTE dx;
            BYTE dy;
            if (!take(dx) || !take(dy))
                return "RLE delta is truncated";
            // The move is relative and goes only to the right and onwards in file order. The
            // pixels passed over are not written.
            x += dx;
            row += dy;
            if (x > f.width || row > f.height || (row == f.height && x > 0))
                return "RLE delta moves past the edge of the bitmap";
            break;
        }
        default: { // literal run of `value` pixels, padded to 16 bits
            // Values 0 to 2 are escapes, so a literal run has at least 3 pixels. Five RLE4 pixels
            // take (5 + 1) / 2 = 3 bytes, plus one of padding.
            std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : value;
            if (at + bytes > bits.size())
                return "RLE literal run is truncated";
            for (int i = 0; i < value; ++i) {
                BYTE b = bits[at + (four ? std::size_t(i) / 2 : std::size_t(i))];
                unsigned index = four ? ((i & 1) ? b & 0xF : b >> 4) : b;
                if (DibError e = put(index); !e.empty())
                    return e;
            }
            // If the padding byte is missing at the very end, the position goes one past the data;
            // take compares with >= and reports the end.
            at += bytes + (bytes & 1);
            break;
        }
        }
        if (row > f.height)
            return "RLE data runs past the end of the bitmap";
    }
}

} // namespace

DibError decode_dib_bits(const DibFormat& f, std::span<const BYTE> bits, ColourImage& image) {
    const bool compressed = f.compression == BI_RLE8 || f.compression == BI_RLE4;
    const std::size_t pixels = std::size_t(f.width) * std::size_t(f.height);
    // Checked before the pixels are allocated. 100 bytes of data allow 1,048,576 + 25,600 =
    // 1,074,176 pixels, so 2000 x 1000 would be refused.
    if (compressed && pixels > rle_free_pixels + bits.size() * rle_pixels_per_byte)
        return "compressed bitmap of " + std::to_string(f.width) + " x " + std::to_string(f.height) +
               " pixels is larger than its " + std::to_string(bits.size()) + " bytes of data allow";
    image.width = f.width;
    image.height = f.height;
    // Shows only where RLE data skips pixels, as uncompressed data writes every one. Depths
    // without a palette start out black.
    COLORREF background = f.palette.empty() ? RGB(0, 0, 0) : f.palette[0];
    image.pixels.assign(std::size_t(f.width) * std::size_t(f.height), background);
    Decoder out(f, image);
    if (compressed)
        return decode_rle(f, bits, out);
    return decode_uncompressed(f, bits, out);
}

// Writes a 40-byte header, then the table for depths up to 8, then the bits. The palette may have
// at most 2^bit_count entries, or an index would not fit its pixel.
std::vector<BYTE> encode_dib(const ColourImage& image, int bit_count, const std::vector<COLORREF>& palette) {
    std::size_t stride = dib_stride(image.width, bit_count);
    std::size_t entries = bit_count <= 8 ? palette.size() : 0;
    // The zero fill matters: pixels below 8 bits are ORed into their bytes, and the row padding is
    // never written.
    std::vector<BYTE> out(40 + entries * 4 + stride * std::size_t(image.height), 0);
    BITMAPINFOHEADER h{40,
                       image.width,
                       image.height,
                       1,
                       WORD(bit_count),
                       BI_RGB,
                       DWORD(stride * std::size_t(image.height)),
                       3780,
                       3780,
                       DWORD(entries),
                       0};
    std::memcpy(out.data(), &h, sizeof h);
    BYTE* table = out.data() + 40;
    for (std::size_t i = 0; i < entries; ++i) {
        table[i * 4] = GetBValue(palette[i]);
        table[i * 4 + 1] = GetGValue(palette[i]);
        table[i * 4 + 2] = GetRValue(palette[i]);
    }
    BYTE* bits = table + entries * 4;
    for (int y = 0; y < image.height; ++y) {
        // Image rows run top down but are stored bottom up, so y = 0 goes to the last line.
        BYTE* line = bits + std::size_t(image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; ++x) {
            COLORREF c = image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            if (bit_count == 24) {
                line[x * 3] = GetBValue(c);
                line[x * 3 + 1] = GetGValue(c);
                line[x * 3 + 2] = GetRValue(c);
                continue;
            }
            // The first matching entry wins, and a colour that the palette lacks becomes index 0.
            // The top byte of the pixel is masked off, so palette entries must have theirs clear
            // to match.
            auto found = std::find(palette.begin(), palette.end(), c & 0xFFFFFF);
            unsigned index = found == palette.end() ? 0 : unsigned(found - palette.begin());
            std::size_t bit = std::size_t(x) * std::size_t(bit_count);
            line[bit / 8] |= BYTE(index << (8 - bit_count - bit % 8));
        }
    }
    return out;
}

} // namespace kx::platform
