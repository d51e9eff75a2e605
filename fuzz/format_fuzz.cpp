// Formats built from the input, one conversion at a time, each given arguments of the types its letter
// reads. The bounded result must be a terminated prefix of the unbounded one.
#include <kx/core/object/kxformat.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every conversion's output fits: widths and precisions stop at 32767, the longest body is a fixed-point
// DBL_MAX with 32767 decimals.
constexpr std::size_t kRoomForOneConversion = 70000;
constexpr std::size_t kSmallBound = 17;

std::int16_t countTarget;

template <class... Values> void check(const std::string& format, Values... values) {
    std::vector<char> whole(kRoomForOneConversion + format.size());
    const int length = KxFrmtStr(whole.data(), format.c_str(), values...);
    if (length != static_cast<int>(std::strlen(whole.data()))) {
        std::abort();
    }
    char cut[kSmallBound];
    const std::size_t stored = KxFrmtStrN(cut, sizeof cut, format.c_str(), values...);
    if (stored != std::min<std::size_t>(length, sizeof cut - 1) || cut[stored] != '\0' ||
        std::memcmp(cut, whole.data(), stored) != 0) {
        std::abort();
    }
}

// Star arguments come first, then the letter's own.
template <class... Values> void checkWithStars(const std::string& format, int stars, Values... values) {
    switch (stars) {
    case 0:
        return check(format, values...);
    case 1:
        return check(format, -12, values...);
    default:
        return check(format, 9, -3, values...);
    }
}

void checkConversion(const std::string& format, char letter, int stars) {
    switch (letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'b':
    case 'x':
    case 'X':
    case 'c':
        return checkWithStars(format, stars, -123456789);
    case 'p':
        return checkWithStars(format, stars, reinterpret_cast<const void*>(0x12340010));
    case 's':
        return checkWithStars(format, stars, "text");
    case 'n':
        return checkWithStars(format, stars, &countTarget);
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        return checkWithStars(format, stars, -1234.5678e-9);
    case 'r':
        return checkWithStars(format, stars, 0x52, DBL_MAX);
    default:
        return checkWithStars(format, stars);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data),
                            strnlen(reinterpret_cast<const char*>(data), size));
    constexpr std::string_view kConversionChars = "-+ #0123456789.*lL";
    std::size_t start = 0;
    while (start < input.size()) {
        // One piece: literal text, then at most one conversion up to its letter.
        const std::size_t percent = input.find('%', start);
        if (percent == std::string::npos) {
            check(input.substr(start));
            break;
        }
        const std::size_t letterAt =
            std::min(input.find_first_not_of(kConversionChars, percent + 1), input.size());
        const char letter = letterAt < input.size() ? input[letterAt] : '\0';
        const std::size_t end = std::min(letterAt + 1, input.size());
        const int stars = static_cast<int>(std::count(input.begin() + percent, input.begin() + end, '*'));
        checkConversion(input.substr(start, end - start), letter, stars);
        start = end;
    }
    return 0;
}
