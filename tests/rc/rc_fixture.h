// Compiling scripts held in memory, and reading the .RES image back resource by resource.
#pragma once

#include "compiler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kxtest {

using Bytes = std::vector<std::uint8_t>;

class MemoryFiles : public kx::rc::SourceFiles {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::filesystem::path& path) override;
};

// A resource of the image: type and name as "#5" for an ordinal or the name itself.
struct Resource {
    std::string type;
    std::string name;
    std::uint16_t flags;
    Bytes data;
};

std::vector<Resource> read_image(const Bytes& image);

// Bytes as hex pairs, so that a failed comparison shows where the bytes differ.
std::string hex(const Bytes& bytes);

// Little-endian bytes for the expected data of a test.
class Expect {
public:
    Expect& byte(std::uint8_t v);
    Expect& word(std::uint16_t v);
    Expect& dword(std::uint32_t v);
    Expect& text(std::string_view v); // zero-terminated
    Expect& raw(std::string_view v);
    Bytes bytes;
};

class RcTest : public ::testing::Test {
protected:
    // Compiles /src/test.rc with the given text; the other files are added to `files` first.
    std::vector<Resource> compile(const std::string& script);
    // The one resource of that type in the script.
    Resource single(const std::string& script, const std::string& type);
    // The "file:line: message" of a script that must fail.
    std::string error_of(const std::string& script);

    MemoryFiles files;
    std::vector<std::string> dependencies;
};

} // namespace kxtest
