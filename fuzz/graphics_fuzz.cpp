// Graphic lists, single graphics and the values of the data objects loaded from arbitrary bytes. The
// first byte picks what is loaded, the rest is the file. A load may fail at any point; it must never
// read or write out of bounds, allocate room that the file cannot fill, or leak. Whatever loads is
// drawn, erased, hit-tested or questioned, and saved again.
#include "object_file_fuzzer.h"

#include <kxextra.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

KxMemoryDevice& Canvas() {
    static auto* bitmap = new KxBitmap(KxSize(48, 32), nullptr, nullptr, nullptr);
    static auto* device = new KxMemoryDevice(bitmap, nullptr, nullptr);
    return *device;
}

template <class Object> void SaveAgain(Object& object) {
    char* saved = nullptr;
    std::size_t saved_size = 0;
    {
        KxFile out(open_memstream(&saved, &saved_size), "saved", KX_FILE_WRITE | KX_FILE_BINARY);
        object.Save(&out);
    }
    std::free(saved);
}

// A list of graphics, or a single graphic of the type the next byte names, taken into a list so that
// what its load made is released with it.
void LoadGraphics(KxFile& file, bool single) {
    KxGraphicList list;
    if (single) {
        unsigned char type = 0;
        KxGraphicObject* graphic = nullptr;
        if (!file.LoadByte(type) || !list.MakeEmptyObject(KX_TYPE_GRAPHICOBJECT + type % 14, graphic))
            return;
        list.Append(nullptr, graphic);
        graphic->Load(&file);
    } else if (!list.Load(&file)) {
        list.DestroyParts();
        return;
    }
    KxMemoryDevice& canvas = Canvas();
    for (int topDown : {1, 0}) {
        canvas.SetFlags(KX_DEV_TOP_DOWN, topDown);
        list.Draw(&canvas);
        list.UnDraw(&canvas);
    }
    list.GetHitObject(KxPosition(10, 10), 0);
    SaveAgain(list);
    list.DestroyParts();
}

template <class Object, class... Args> void LoadValue(KxFile& file, Args... args) {
    Object object(args...);
    if (!object.Load(&file))
        return;
    char text[64];
    object.GetData(text, sizeof text, KX_FMT_TEXT);
    object.Display(nullptr);
    SaveAgain(object);
}

void LoadText(KxFile& file) {
    KxText text;
    if (!text.Load(&file))
        return;
    const std::uint32_t length = text.GetLen(KX_FMT_DEFAULT);
    std::uint32_t start = 0;
    text.Search("ab", start, 0, 1);
    std::uint32_t line = 0;
    unsigned short line_length = 0;
    text.GetLineStartLen(length / 2, line, line_length);
    text.GetLineRelOfs(length / 2, -2);
    text.GetLineRelOfs(length / 3, 3);
    text.GetNumLines(0, length);
    char copied[20];
    text.GetTextLine(1, copied, sizeof copied - 1);
    text.DeleteText(length / 4, length / 2);
    SaveAgain(text);
}

const kxfuzz::Loader loaders[] = {
    [](KxFile& f) { LoadGraphics(f, false); },
    [](KxFile& f) { LoadGraphics(f, true); },
    [](KxFile& f) { LoadValue<KxInteger>(f, 0); },
    [](KxFile& f) { LoadValue<KxFloat>(f, 0.0); },
    [](KxFile& f) { LoadValue<KxMemoryData>(f, nullptr, 0u, static_cast<unsigned short>(0)); },
    [](KxFile& f) {
        LoadValue<KxDependentData>(f, new KxInteger(0), static_cast<unsigned short>(0), nullptr);
    },
    LoadText,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kxfuzz::core_session();
    Canvas();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kxfuzz::load_from_bytes(data, size, loaders);
}
