// A resource script from the input; the bytes after the first NUL are the contents of every other
// file the script names (headers, bitmaps, icons, cursors, data). The compiler must either fail
// with an error or produce an image whose resources can all be found again.
#include "compiler.h"
#include "diagnostic.h"
#include "kernel/resource_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzFiles : public kx::rc::SourceFiles {
public:
    FuzzFiles(std::string script, std::string others)
        : script_(std::move(script)), others_(std::move(others)) {}
    std::optional<std::string> read(const std::filesystem::path& path) override {
        return path == "/fuzz/script.rc" ? script_ : others_;
    }

private:
    std::string script_;
    std::string others_;
};

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

using kx::platform::ResourceName;

// The type or name field at `at`, and where it ends.
std::pair<ResourceName, std::size_t> read_id(const std::vector<std::uint8_t>& image, std::size_t at) {
    require(at < image.size());
    if (image[at] == 0xFF) {
        require(at + 3 <= image.size());
        return {ResourceName::number(static_cast<WORD>(image[at + 1] | image[at + 2] << 8)), at + 3};
    }
    std::string name;
    for (; at < image.size() && image[at] != 0; ++at)
        name += static_cast<char>(image[at]);
    require(at < image.size());
    return {ResourceName::from(name.c_str()), at + 1};
}

// Every resource the compiler wrote is found again by the platform's reader, whole and in place.
void require_readable(const std::vector<std::uint8_t>& image) {
    for (std::size_t at = 0; at < image.size();) {
        auto [type, after_type] = read_id(image, at);
        auto [name, after_name] = read_id(image, after_type);
        std::size_t data = after_name + 6;
        require(data <= image.size());
        std::size_t size = image[data - 4] | image[data - 3] << 8 | image[data - 2] << 16 |
                           static_cast<std::size_t>(image[data - 1]) << 24;
        require(size <= image.size() - data);
        auto found = kx::platform::find_resource(image, type, name);
        require(found && found->offset == data && found->size == size);
        at = data + size;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    FuzzFiles files(input.substr(0, split),
                    split == std::string::npos ? std::string() : input.substr(split + 1));
    try {
        require_readable(kx::rc::compile_script("/fuzz/script.rc", files, {"/fuzz/include"}).image);
    } catch (const kx::rc::CompileError&) {
    }
    return 0;
}
