// The bitmap file reader against the whole of the BMP suite: good files read and show the
// suite's picture, bad files refused with a reason, questionable ones read or refused cleanly.
#include "gdi/bmp_file.h"
#include "gdi_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;
namespace p = kx::platform;

namespace {

// The build must define KX_BMPSUITE_DIR. The tests look beneath it for the folders g, b and q.
const fs::path suite = KX_BMPSUITE_DIR;

std::vector<BYTE> load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector and no error, so a missing file shows up
    // only in what the reader makes of zero bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> files_in(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(suite / folder))
        if (entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    // A directory iterator promises no order; sorting makes failures come out in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

int channel_distance(COLORREF a, COLORREF b) {
    // The channel values are bytes promoted to int, so a difference may go negative before abs
    // takes its size. RGB(10, 20, 30) against RGB(12, 15, 30) gives max(2, 5, 0) = 5.
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

int largest_difference(const p::ColourImage& a, const p::ColourImage& b) {
    int largest = 0;
    // The loop runs over a's pixels and uses the same index in b, so b must have at least as many.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max(largest, channel_distance(a.pixels[i], b.pixels[i]));
    return largest;
}

// The largest difference between the mean colours of matching 8 x 8 blocks: how far a dithered
// picture of fewer colours is from the reference.
int largest_block_difference(const p::ColourImage& a, const p::ColourImage& b) {
    int largest = 0;
    // Whole blocks only: at 127 x 64 the last bx is 112, giving 15 x 8 blocks, and the rightmost 7
    // columns are not compared.
    for (int by = 0; by + 8 <= a.height; by += 8)
        for (int bx = 0; bx + 8 <= a.width; bx += 8) {
            int sum[2][3] = {};
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x)
                    for (const auto* image : {&a, &b}) {
                        // Both pictures are indexed with a's width, so they must be the same size.
                        COLORREF c = image->pixels[std::size_t(y * a.width + x)];
                        int* s = sum[image == &a ? 0 : 1];
                        s[0] += GetRValue(c), s[1] += GetGValue(c), s[2] += GetBValue(c);
                    }
            // Each sum covers 64 pixels, so dividing the difference by 64 gives the difference of
            // the means, rounded down: 575 counts as 8, 576 as 9.
            for (int k = 0; k < 3; ++k)
                largest = std::max(largest, std::abs(sum[0][k] - sum[1][k]) / 64);
        }
    return largest;
}

// Whether b is a with its colours exchanged one for one.
bool same_drawing(const p::ColourImage& a, const p::ColourImage& b) {
    // One map is not enough. If red and blue in a both became black in b, forward would accept it,
    // while backward still holds black to red and fails at the blue pixel.
    std::map<COLORREF, COLORREF> forward;
    std::map<COLORREF, COLORREF> backward;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // emplace leaves an existing entry alone and returns it, so each pixel is checked against
        // the first pairing seen for its colour.
        auto f = forward.emplace(a.pixels[i], b.pixels[i]).first;
        auto r = backward.emplace(b.pixels[i], a.pixels[i]).first;
        if (f->second != b.pixels[i] || r->second != a.pixels[i])
            return false;
    }
    return true;
}

bool grey(const p::ColourImage& image) {
    // all_of is true of an empty range, so a picture without pixels counts as grey; for a refused
    // file the failure comes from read_good.
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](COLORREF c) {
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
    });
}

class BmpSuite : public ::testing::Test {
protected:
    static p::BmpFile read_good(const fs::path& file) {
        p::BmpFile bmp;
        p::DibError error = p::read_bmp(load(file), bmp);
        // ASSERT needs a function returning void, so this records the failure and goes on: the
        // caller still receives bmp, whatever a refused read left in it.
        EXPECT_EQ(error, "") << file.filename();
        return bmp;
    }
};

TEST_F(BmpSuite, EveryGoodFileIsRead) {
    for (const fs::path& file : files_in("g")) {
        p::BmpFile bmp = read_good(file);
        // Widening both factors first keeps the product from overflowing int.
        EXPECT_EQ(bmp.image.pixels.size(), std::size_t(bmp.image.width) * std::size_t(bmp.image.height))
            << file.filename();
    }
}

TEST_F(BmpSuite, GoodFilesShowTheReferencePictureAsCloselyAsTheirDepthAllows) {
    auto read = [&](const char* name) { return read_good(suite / "g" / (std::string(name) + ".bmp")).image; };
    p::ColourImage reference = read("rgb24");
    // The size is asserted because the comparisons below index two pictures by one set of
    // coordinates.
    ASSERT_EQ(reference.width, 127);
    ASSERT_EQ(reference.height, 64);
    // Every encoding of one picture decodes to the same pixels.
    const std::vector<std::vector<const char*>> encodings = {
        {"rgb24", "rgb24pal", "rgb32", "rgb32bf", "rgb32bfdef"},
        {"rgb16", "rgb16bfdef"},
        {"rgb16-565", "rgb16-565pal"},
        {"pal8", "pal8-0", "pal8os2", "pal8rle", "pal8topdown", "pal8v4", "pal8v5"},
        {"pal4", "pal4rle"},
        {"pal1", "pal1wb"},
    };
    // The first name in a group is the yardstick for the others, so a fault in that file's
    // decoding shows as a failure of every other name in its group.
    for (const auto& group : encodings)
        for (const char* name : group)
            EXPECT_EQ(read(name).pixels, read(group.front()).pixels)
                << name << " differs from " << group.front();
    // 16 bits keep 5 or 6 bits of each channel; 256 colours are dithered.
    EXPECT_LE(largest_difference(read("rgb16"), reference), 8);
    // With 5 bits a channel has 32 levels, about 8 apart (255 / 31), so the limit allows roughly
    // one step.
    EXPECT_LE(largest_difference(read("rgb16-565"), reference), 8);
    // Single dithered pixels may lie far from the reference although their average is close, hence
    // the comparison by blocks.
    EXPECT_LE(largest_block_difference(read("pal8"), reference), 8);
    // Fewer colours: the same drawing in other colours, or in greys.
    EXPECT_TRUE(same_drawing(read("pal1"), read("pal1bg")));
    for (const char* name : {"pal4gs", "pal8gs"})
        EXPECT_TRUE(grey(read(name))) << name;
}

TEST_F(BmpSuite, BadFilesAreRefusedWithAReason) {
    for (const fs::path& file : files_in("b")) {
        p::BmpFile bmp;
        p::DibError error = p::read_bmp(load(file), bmp);
        EXPECT_NE(error, "") << file.filename() << " was read";
        // A refusal must also leave no pixels behind, or a caller could take a half-decoded
        // picture for a whole one.
        EXPECT_TRUE(bmp.image.pixels.empty()) << file.filename();
    }
}

TEST_F(BmpSuite, QuestionableFilesAreReadOrRefusedCleanly) {
    int read = 0;
    for (const fs::path& file : files_in("q")) {
        p::BmpFile bmp;
        p::DibError error = p::read_bmp(load(file), bmp);
        // An empty DibError means success. Either outcome passes, provided the picture agrees with
        // it: full size when read, no pixels when refused.
        if (error.empty()) {
            ++read;
            EXPECT_EQ(bmp.image.pixels.size(), std::size_t(bmp.image.width) * std::size_t(bmp.image.height))
                << file.filename();
        } else {
            EXPECT_TRUE(bmp.image.pixels.empty()) << file.filename();
        }
    }
    // Without this, a reader that refused every questionable file would pass.
    EXPECT_GT(read, 0);
}

TEST_F(BmpSuite, TruncatedCopiesOfGoodFilesAreRefused) {
    std::vector<BYTE> data = load(suite / "g" / "pal8rle.bmp");
    // The lengths are 0, 97, 194 and so on, staying below the full size, so the complete file,
    // which would be read, is never tried.
    for (std::size_t length = 0; length < data.size(); length += 97) {
        p::BmpFile bmp;
        EXPECT_NE(p::read_bmp({data.data(), length}, bmp), "") << length;
    }
}

class BmpFileTest : public kxtest::GdiTest {};

TEST_F(BmpFileTest, HostApiReadsAndWritesBitmapFiles) {
    std::string error;
    HBITMAP bitmap = kxhost::read_bmp_file(suite / "g" / "pal4.bmp", &error);
    ASSERT_TRUE(bitmap) << error;
    fs::path out = fs::temp_directory_path() / "kx_gdi_written.bmp";
    ASSERT_TRUE(kxhost::write_bmp_file(bitmap, out));
    HBITMAP again = kxhost::read_bmp_file(out, &error);
    ASSERT_TRUE(again) << error;
    // The round trip compares captured pixels, not file bytes, so the writer is free to store the
    // picture in another encoding than the source.
    EXPECT_EQ(kxhost::capture_bitmap(again), kxhost::capture_bitmap(bitmap));
    fs::remove(out);
    DeleteObject(bitmap);
    DeleteObject(again);

    EXPECT_FALSE(kxhost::read_bmp_file(suite / "b" / "badplanes.bmp", &error));
    // The reason must name the faulty field, not just be present.
    EXPECT_NE(error.find("planes"), std::string::npos) << error;
    // Two-colour files become monochrome bitmaps.
    HBITMAP mono = kxhost::read_bmp_file(suite / "g" / "pal1.bmp", &error);
    BITMAP bm{};
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
}

} // namespace
