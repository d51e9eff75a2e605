// Little-endian output of the binary resource formats.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kx::rc {

// An append-only buffer: multi-byte values are built from byte(), so the byte order is fixed here
// and does not depend on the host.
class ByteWriter {
public:
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    // Low byte first: 0x1234 is stored as 34 12. The cast keeps just the low eight bits.
    void word(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void dword(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    void text(std::string_view value) { bytes_.insert(bytes_.end(), value.begin(), value.end()); }
    void zstring(std::string_view value) {
        text(value);
        byte(0);
    }
    void append(const std::vector<std::uint8_t>& value) {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
    }

    std::size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so a caller that needs size() must ask before this call.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace kx::rc
