// One DIB, four ways in: a bitmap file through the host, a bitmap resource through LoadBitmap, and
// the DIB calls CreateDIBitmap and SetDIBits. Each file of the BMP suite, and DIBs made to probe
// the corners of the format, either read as the same picture through every way or through none.
#include "gdi/dib.h"
#include "gdi_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

namespace fs = std::filesystem;
namespace p = kx::platform;

namespace {

const fs::path suite = KX_BMPSUITE_DIR;

const kxhost::ImageRegistration bitmaps_module{
    kxhost::ModuleImage{.name = "DIBPATHS", .kind = kxhost::ModuleKind::library}};

std::vector<BYTE> load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_word(std::vector<BYTE>& out, unsigned value) {
    out.push_back(BYTE(value));
    out.push_back(BYTE(value >> 8));
}
void put_dword(std::vector<BYTE>& out, std::uint32_t value) {
    put_word(out, value & 0xFFFF);
    put_word(out, value >> 16);
}

// A bitmap file of a packed DIB whose bits follow its info at `info_size`.
std::vector<BYTE> bmp_file(const std::vector<BYTE>& packed, std::size_t info_size) {
    std::vector<BYTE> file;
    put_word(file, 0x4D42);
    put_dword(file, std::uint32_t(14 + packed.size()));
    put_dword(file, 0);
    put_dword(file, std::uint32_t(14 + info_size));
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

// A core header of the given height over 1-bit bits.
std::vector<BYTE> core_dib(unsigned height) {
    std::vector<BYTE> packed;
    put_dword(packed, 12);
    put_word(packed, 8);
    put_word(packed, height);
    put_word(packed, 1);
    put_word(packed, 1);
    packed.insert(packed.end(), {0, 0, 0, 255, 255, 255});
    packed.resize(packed.size() + 4 * std::size_t(height), 0x5A);
    return packed;
}

// A BITMAPINFOHEADER, to which the masks, the colour table and the bits are added.
std::vector<BYTE> info_header(std::uint32_t width, std::uint32_t height, unsigned bit_count,
                              std::uint32_t compression, std::uint32_t image_size,
                              std::uint32_t colours_used) {
    std::vector<BYTE> packed;
    for (std::uint32_t v : {40u, width, height})
        put_dword(packed, v);
    put_word(packed, 1);
    put_word(packed, bit_count);
    for (std::uint32_t v : {compression, image_size, 0u, 0u, colours_used, 0u})
        put_dword(packed, v);
    return packed;
}

// A 4 x 2 picture, 32 bits a pixel behind four masks: alpha bit fields after a 40-byte header.
std::vector<BYTE> alpha_bitfields_dib() {
    std::vector<BYTE> packed = info_header(4, 2, 32, 6, 32, 0);
    for (std::uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u}) // R, G, B, A
        put_dword(packed, mask);
    for (std::uint32_t pixel :
         {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0u, 0x80808080u, 0xFFFFFFFFu, 0x10u, 0x2000u})
        put_dword(packed, pixel);
    return packed;
}

// An 8-bit 2 x 2 picture whose colour table has 300 entries (only 256 can be used).
std::vector<BYTE> oversized_table_dib() {
    std::vector<BYTE> packed = info_header(2, 2, 8, BI_RGB, 8, 300);
    for (std::uint32_t i = 0; i < 300; ++i)
        put_dword(packed, i * 0x010305u & 0xFFFFFF);
    packed.insert(packed.end(), {1, 255, 0, 0, 7, 100, 0, 0});
    return packed;
}

// An RLE8 picture of the given size whose data is only an end-of-bitmap mark: all of it the first
// colour.
std::vector<BYTE> empty_rle_dib(std::uint32_t width, std::uint32_t height) {
    std::vector<BYTE> packed = info_header(width, height, 8, BI_RLE8, 2, 1);
    put_dword(packed, 0x00336699);
    packed.insert(packed.end(), {0, 1});
    return packed;
}

class DibPathsTest : public kxtest::GdiTest {
protected:
    struct Outcome {
        std::optional<kxhost::Image> picture; // none when refused
        std::string way;
    };

    static Outcome taken(HBITMAP bitmap, const char* way) {
        Outcome outcome{std::nullopt, way};
        if (bitmap) {
            outcome.picture = kxhost::capture_bitmap(bitmap);
            DeleteObject(bitmap);
        }
        return outcome;
    }

    // Bitmaps made for a DC: a memory DC's are monochrome as long as it holds its first bitmap,
    // the screen's are colour. Two-colour DIBs go to the first, as LoadBitmap makes them.
    static HDC target_for(const BITMAPINFOHEADER* header, HDC screen, HDC memory) {
        return header->biBitCount == 1 || (header->biSize == 12 &&
                                           reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount == 1)
                   ? memory
                   : screen;
    }

    // With `calls`, the DIB calls too: they take the caller's word for how long the bits are, so
    // only for whole files.
    std::vector<Outcome> every_way(const std::vector<BYTE>& file, bool calls = true) {
        std::vector<Outcome> outcomes;
        const fs::path written = fs::path(::testing::TempDir()) / ("dib_paths_" + std::to_string(::getpid()));
        std::ofstream(written, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        outcomes.push_back(taken(kxhost::read_bmp_file(written), "file"));
        fs::remove(written);

        const std::vector<BYTE> packed(file.begin() + 14, file.end());
        std::vector<BYTE> image = {0xFF, 2, 0, 0xFF, 1, 0, 0x30, 0x10};
        put_dword(image, std::uint32_t(packed.size()));
        image.insert(image.end(), packed.begin(), packed.end());
        kxhost::register_resources("DIBPATHS", image);
        HINSTANCE module = session().load_library("DIBPATHS");
        outcomes.push_back(taken(LoadBitmap(module, MAKEINTRESOURCE(1)), "resource"));
        session().free_library(module);
        kxhost::register_resources("DIBPATHS", {});
        if (!calls)
            return outcomes;

        const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data()); // aligned, unlike the file's
        const BYTE* bits =
            packed.data() + (file[10] | file[11] << 8 | file[12] << 16 | std::size_t(file[13]) << 24) - 14;
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HDC target = target_for(&info->bmiHeader, screen, memory);
        outcomes.push_back(
            taken(CreateDIBitmap(target, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS),
                  "CreateDIBitmap"));
        HBITMAP blank = CreateDIBitmap(target, &info->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
        int height = 0;
        int width = 0;
        p::dib_dimensions(&info->bmiHeader, width, height);
        if (blank && SetDIBits(target, blank, 0, UINT(height), bits, info, DIB_RGB_COLORS) != height) {
            DeleteObject(blank);
            blank = HBITMAP();
        }
        outcomes.push_back(taken(blank, "SetDIBits"));
        DeleteDC(memory);
        DeleteDC(screen);
        return outcomes;
    }

    void expect_same_every_way(const std::vector<BYTE>& file, const std::string& name, bool calls = true) {
        const std::vector<Outcome> outcomes = every_way(file, calls);
        for (const Outcome& outcome : outcomes) {
            EXPECT_EQ(outcome.picture.has_value(), outcomes.front().picture.has_value())
                << name << ": " << outcome.way << (outcome.picture ? " reads it, " : " refuses it, ")
                << outcomes.front().way << (outcomes.front().picture ? " reads it" : " refuses it");
            if (outcome.picture && outcomes.front().picture) {
                EXPECT_EQ(outcome.picture->pixels, outcomes.front().picture->pixels)
                    << name << ": " << outcome.way << " differs from the file";
            }
        }
    }
};

// Only files whose bits follow the colour table can be resources, which have no bits offset.
bool bits_follow_info(const std::vector<BYTE>& file) {
    p::DibFormat format;
    if (file.size() < 14 || !p::parse_dib_info(std::span(file).subspan(14), false, format).empty())
        return true; // refused alike
    return (file[10] | file[11] << 8 | file[12] << 16 | std::size_t(file[13]) << 24) == 14 + format.info_size;
}

TEST_F(DibPathsTest, EverySuiteFileReadsTheSameThroughEveryWay) {
    int compared = 0;
    for (const char* folder : {"g", "q", "b"})
        for (const auto& entry : fs::directory_iterator(suite / folder)) {
            const std::string name = entry.path().filename().string();
            // A resource has no file header, so it cannot have the fault of badfilesize.bmp.
            if (entry.path().extension() != ".bmp" || name == "badfilesize.bmp")
                continue;
            const std::vector<BYTE> file = load(entry.path());
            if (file.size() < 54 || !bits_follow_info(file))
                continue;
            expect_same_every_way(file, std::string(folder) + "/" + name, folder != std::string("b"));
            ++compared;
        }
    EXPECT_GT(compared, 80);
}

TEST_F(DibPathsTest, CornersOfTheFormatReadTheSameThroughEveryWay) {
    struct Case {
        const char* what;
        std::vector<BYTE> packed;
        bool readable;
    };
    const std::vector<BYTE> alpha = alpha_bitfields_dib();
    const std::vector<BYTE> oversized = oversized_table_dib();
    const Case cases[] = {
        {"a core header 65535 rows high", core_dib(0xFFFF), false},
        {"a core header 32768 rows high", core_dib(0x8000), false},
        {"a core header 3 rows high", core_dib(3), true},
        {"four bit-field masks after the header", alpha, true},
        {"a colour table of 300 entries", oversized, true},
    };
    for (const Case& c : cases) {
        p::DibFormat format;
        const p::DibError error = p::parse_dib_info(c.packed, false, format);
        EXPECT_EQ(error.empty(), c.readable) << c.what << ": " << error;
        const std::vector<BYTE> file = bmp_file(c.packed, error.empty() ? format.info_size : 12);
        expect_same_every_way(file, c.what);
        EXPECT_EQ(every_way(file).front().picture.has_value(), c.readable) << c.what;
    }
    // What the masks and the table give.
    std::optional<kxhost::Image> masked = every_way(bmp_file(alpha, 56)).front().picture;
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->at(0, 1), RGB(255, 0, 0)); // bottom row first
    EXPECT_EQ(masked->at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(masked->at(2, 1), RGB(0, 0, 255));
    std::optional<kxhost::Image> indexed = every_way(bmp_file(oversized, 40 + 1200)).front().picture;
    ASSERT_TRUE(indexed);
    auto entry = [](std::uint32_t i) { // the table's entries are blue, green, red, unused
        std::uint32_t v = i * 0x010305u;
        return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
    };
    EXPECT_EQ(indexed->at(0, 1), entry(1));
    EXPECT_EQ(indexed->at(1, 1), entry(255));
    EXPECT_EQ(indexed->at(0, 0), entry(7));
}

TEST_F(DibPathsTest, ASmallCompressedFileCannotAskForAHugePicture) {
    // 2^20 pixels and 256 for each byte of data, here 2: a megapixel passes, 16 megapixels do not.
    for (auto [width, height, readable] :
         {std::tuple{1024u, 1024u, true}, std::tuple{1024u, 1025u, false}, std::tuple{4000u, 4000u, false}}) {
        std::vector<BYTE> packed = empty_rle_dib(width, height);
        p::DibFormat format;
        ASSERT_EQ(p::parse_dib_info(packed, false, format), "");
        p::ColourImage image;
        const p::DibError error =
            p::decode_dib_bits(format, std::span(packed).subspan(format.info_size), image);
        EXPECT_EQ(error.empty(), readable) << width << " x " << height << ": " << error;
        if (!readable) {
            EXPECT_TRUE(image.pixels.empty()) << "the picture was made before it was refused";
        }
        const std::vector<Outcome> outcomes = every_way(bmp_file(packed, format.info_size));
        for (const Outcome& outcome : outcomes)
            EXPECT_EQ(outcome.picture.has_value(), readable)
                << width << " x " << height << " " << outcome.way;
    }
}

} // namespace
