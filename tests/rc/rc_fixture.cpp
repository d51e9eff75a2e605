/*
 * Lets the resource compiler run entirely in memory and takes its output apart again. RcTest
 * stores a script in MemoryFiles, compiles it and hands the image to read_image, which splits it
 * into Resource records. Expect builds the byte sequences to compare with such data, and hex makes
 * bytes readable.
 */
#include "rc_fixture.h"

#include "diagnostic.h"

namespace kxtest {

// Paths are normalized before the lookup, so "/src/../inc/a.h" finds "/inc/a.h"; the keys of the
// map must therefore be in normal form.
std::optional<std::string> MemoryFiles::read(const std::filesystem::path& path) {
    auto found = files.find(path.lexically_normal().string());
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

namespace {

// Reads a type or name and moves `at` past it. 0xFF announces a 16-bit number, low byte first: FF
// D5 00 gives "#213". Anything else is text up to a zero byte. The compiler refuses names
// beginning with '#', so the two forms cannot be confused.
std::string read_id(const Bytes& image, std::size_t& at) {
    if (image.at(at) == 0xFF) {
        at += 3;
        return "#" + std::to_string(image.at(at - 2) | image.at(at - 1) << 8);
    }
    std::string name;
    while (image.at(at) != 0)
        name += static_cast<char>(image[at++]);
    ++at;
    return name;
}

} // namespace

std::vector<Resource> read_image(const Bytes& image) {
    std::vector<Resource> resources;
    std::size_t at = 0;
    while (at < image.size()) {
        Resource r;
        r.type = read_id(image, at);
        r.name = read_id(image, at);
        r.flags = static_cast<std::uint16_t>(image.at(at) | image.at(at + 1) << 8);
        // The top byte is widened first, because shifting it by 24 as an int could reach the sign
        // bit.
        std::uint32_t size = image.at(at + 2) | image.at(at + 3) << 8 | image.at(at + 4) << 16 |
                             static_cast<std::uint32_t>(image.at(at + 5)) << 24;
        at += 6;
        r.data.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                      image.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        resources.push_back(std::move(r));
    }
    return resources;
}

// Every byte gives two digits and a blank, the last one included: 0A FF becomes "0A FF ".
std::string hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

Expect& Expect::byte(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
}
// Low byte first: 0x1030 is appended as 30 10.
Expect& Expect::word(std::uint16_t v) {
    return byte(static_cast<std::uint8_t>(v)).byte(static_cast<std::uint8_t>(v >> 8));
}
Expect& Expect::dword(std::uint32_t v) {
    return word(static_cast<std::uint16_t>(v)).word(static_cast<std::uint16_t>(v >> 16));
}
Expect& Expect::raw(std::string_view v) {
    bytes.insert(bytes.end(), v.begin(), v.end());
    return *this;
}
// Adds the closing zero byte, which raw() leaves out.
Expect& Expect::text(std::string_view v) {
    return raw(v).byte(0);
}

// Replaces the previous script but keeps other files a test has added. A CompileError passes
// through to the caller, and `dependencies` then keeps its earlier value.
std::vector<Resource> RcTest::compile(const std::string& script) {
    files.files["/src/test.rc"] = script;
    auto compiled = kx::rc::compile_script("/src/test.rc", files, {"/inc"});
    dependencies = compiled.dependencies;
    return read_image(compiled.image);
}

Resource RcTest::single(const std::string& script, const std::string& type) {
    std::vector<Resource> found;
    for (Resource& r : compile(script))
        if (r.type == type)
            found.push_back(std::move(r));
    // Not an ASSERT, which cannot be used in a function returning a value; without a match the
    // caller gets an empty Resource and goes on.
    EXPECT_EQ(found.size(), 1u) << "resources of type " << type;
    return found.empty() ? Resource{} : found.front();
}

std::string RcTest::error_of(const std::string& script) {
    try {
        compile(script);
    } catch (const kx::rc::CompileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "the script compiled";
    return "";
}

} // namespace kxtest
