// Files over anonymous temporary streams: what a save wrote, and loads from given bytes.
#pragma once

#include <kx/core/object/kxfile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace kxtest {

using Bytes = std::vector<unsigned char>;

// A binary file for reading and writing over a fresh temporary stream holding `bytes`, at offset 0.
inline std::unique_ptr<KxFile> StreamFile(const Bytes& bytes = {}) {
    std::FILE* stream = std::tmpfile();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return std::make_unique<KxFile>(stream, "stream", KX_FILE_READ | KX_FILE_WRITE | KX_FILE_BINARY);
}

// Everything in the file, from its start; the position is left at its end.
inline Bytes Contents(KxFile& file) {
    file.Flush();
    const auto length = file.GetLen();
    Bytes bytes(static_cast<std::size_t>(length));
    file.SetPos(0, SEEK_SET);
    if (length > 0) {
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file.GetPtr()), bytes.size());
    }
    return bytes;
}

// What the save of `object` writes; the test fails when the save does.
template <class Object> Bytes Saved(Object& object) {
    auto file = StreamFile();
    EXPECT_TRUE(object.Save(file.get()));
    return Contents(*file);
}

// The result of loading `object` from `bytes`.
template <class Object> int LoadFrom(Object& object, const Bytes& bytes) {
    auto file = StreamFile(bytes);
    return object.Load(file.get());
}

} // namespace kxtest
