/*
 * Compares a picture with its PNG reference pixel by pixel, or writes the reference instead when
 * the environment asks for it. A missing reference or another size ends the comparison at once.
 * Otherwise differing pixels are counted and marked red on white, and the two pictures are written
 * out only when something differs.
 */
#include "golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace kxtest {
namespace {

bool updating() {
    const char* update = std::getenv("KX_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

} // namespace

void expect_matches_golden(const kxhost::Image& actual, const std::filesystem::path& folder,
                           const std::string& name) {
    std::filesystem::path golden = folder / (name + ".png");
    if (updating()) {
        ASSERT_TRUE(kxhost::write_png(actual, golden)) << golden;
        std::cout << "wrote " << golden << ": look at it before committing\n";
        return;
    }
    auto expected = kxhost::read_png(golden);
    ASSERT_TRUE(expected) << golden << " is missing; run with KX_UPDATE_GOLDEN=1 to make it";
    // The loop below uses one index for both pixel arrays, so the sizes must agree first.
    ASSERT_EQ(actual.width, expected->width) << name;
    ASSERT_EQ(actual.height, expected->height) << name;
    if (actual == *expected)
        return;
    kxhost::Image diff = actual;
    int first = -1;
    int count = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        bool same = actual.pixels[i] == expected->pixels[i];
        diff.pixels[i] = same ? RGB(255, 255, 255) : RGB(255, 0, 0);
        if (!same && first < 0)
            first = int(i);
        count += !same;
    }
    kxhost::write_png(actual, name + "_actual.png");
    kxhost::write_png(diff, name + "_diff.png");
    // Pixels are stored row by row: with a width of 100, index 250 is reported as 50, 2.
    ADD_FAILURE() << name << ": " << count << " pixels differ, the first at (" << first % actual.width << ", "
                  << first / actual.width << "); see " << name << "_actual.png and " << name << "_diff.png";
}

} // namespace kxtest
