// The harness of the fuzzers that load framework objects from bytes: one session with KXCORE for the
// whole run (destroying an object that loaded as corrupt shows a message box, which the session
// answers), and a binary file over the input whose first byte chooses the loader.
#pragma once

#include <kx/core/object/kxfile.h>
#include <kxhost.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>

namespace kxfuzz {

using Loader = std::function<void(KxFile&)>;

inline kxhost::Session& core_session() {
    static kxhost::Session* session = [] {
        auto* booted = new kxhost::Session(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
        booted->load_library("KXCORE");
        return booted;
    }();
    return *session;
}

inline int load_from_bytes(const std::uint8_t* data, std::size_t size, std::span<const Loader> loaders) {
    if (size == 0)
        return 0;
    std::vector<unsigned char> bytes(data + 1, data + size);
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream)
        return 0;
    {
        KxFile file(stream, "fuzz", KX_FILE_READ | KX_FILE_BINARY);
        loaders[data[0] % loaders.size()](file);
    }
    core_session().clear_message_boxes();
    return 0;
}

} // namespace kxfuzz
