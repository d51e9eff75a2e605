// Persistent objects loaded from arbitrary bytes. The first byte picks the class, the rest is the file.
// A load may fail at any point; it must never read or write out of bounds, allocate room that the file
// cannot fill, or leak. Whatever loads is saved again.
#include "object_file_fuzzer.h"

#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxlimits.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxrenderfmt.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstring.h>
#include <kxhost.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every Load primitive in the order the bytes choose, until one fails.
void LoadPrimitives(KxFile& file) {
    // The same byte picks the primitive and, for blocks, gives the length. The loop ends when
    // LoadByte finds no further byte or a primitive fails. Primitives joined with && stop at the
    // first failure, so the second reads nothing then.
    for (unsigned char choice; file.LoadByte(choice);) {
        char buffer[16];
        char* text = nullptr;
        short word;
        unsigned short unsigned_word;
        std::int32_t long_value;
        std::uint32_t dword;
        float single;
        double real;
        int loaded = 0;
        switch (choice % 10) {
        case 0:
            loaded = file.LoadBool(word);
            break;
        case 1:
            loaded = file.LoadInt(word) && file.LoadCoord(word);
            break;
        case 2:
            loaded = file.LoadWord(unsigned_word);
            break;
        case 3:
            loaded = file.LoadLong(long_value) && file.LoadDblWord(dword);
            break;
        case 4:
            loaded = file.LoadFloat(single) && file.LoadDouble(real);
            break;
        case 5:
            loaded = file.LoadPtr(dword);
            break;
        case 6:
            loaded = file.LoadLength() != KX_BAD_LENGTH;
            break;
        case 7:
            loaded = file.LoadString(buffer, sizeof buffer);
            break;
        case 8:
            loaded = file.LoadStringPtr(text);
            // Freed before the result is looked at, because a failed load returns from the
            // function below. The pointer starts as null, so deleting it is harmless when nothing
            // was allocated.
            delete[] text;
            break;
        default: {
            unsigned char block[2000];
            // Only bytes whose remainder by 10 is 9 come here, so the largest choice is 249 and
            // asks for 249 * 8 = 1992 bytes, within the 2000 of the block. Changing the number of
            // cases or the factor means checking this bound again.
            loaded = file.LoadFarBlk(block, choice * 8u);
            break;
        }
        }
        if (!loaded)
            return;
    }
}

// The arguments construct the object that Load then fills, so one class can be loaded from several
// starting states. A failed load returns early, and the destructor then runs on whatever the load
// left.
template <class Object, class... Args> void LoadAndSave(KxFile& file, Args... args) {
    Object object(args...);
    if (!object.Load(&file))
        return;
    char* saved = nullptr;
    std::size_t saved_size = 0;
    {
        // The inner scope ends the KxFile before the buffer is freed. The memory stream allocates
        // the buffer, may move it while it grows, and leaves it to the caller to free.
        KxFile out(open_memstream(&saved, &saved_size), "saved", KX_FILE_WRITE | KX_FILE_BINARY);
        object.Save(&out);
    }
    std::free(saved);
}

// The position in this table is what the first input byte selects, modulo the 13 entries: 6 gives
// the first KxString, 25 gives 25 % 13 = 12, LoadPrimitives. Adding or moving an entry changes
// what stored inputs exercise.
const kxfuzz::Loader loaders[] = {
    [](KxFile& f) { LoadAndSave<KxPosition>(f); },
    [](KxFile& f) { LoadAndSave<KxSize>(f); },
    [](KxFile& f) { LoadAndSave<KxRectangle>(f); },
    [](KxFile& f) { LoadAndSave<KxLimits>(f); },
    [](KxFile& f) { LoadAndSave<KxColor>(f); },
    [](KxFile& f) { LoadAndSave<KxResID>(f); },
    [](KxFile& f) { LoadAndSave<KxString>(f, "old", static_cast<unsigned short>(0)); },
    [](KxFile& f) { LoadAndSave<KxString>(f, "old", static_cast<unsigned short>(KX_DATA_RAW)); },
    [](KxFile& f) { LoadAndSave<KxString>(f, "old", static_cast<unsigned short>(KX_DATA_REFERENCE)); },
    [](KxFile& f) {
        LoadAndSave<KxRenderableData>(f, KX_TYPE_RENDERABLEDATA, static_cast<unsigned short>(0));
    },
    [](KxFile& f) { LoadAndSave<KxSingleLinkedList>(f, static_cast<unsigned short>(KX_LIST_OBJECT_ITEMS)); },
    [](KxFile& f) { LoadAndSave<KxFormat>(f); },
    LoadPrimitives,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Boots the session before the first input, so that its lasting allocations are not made while
    // an input is being run.
    kxfuzz::core_session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kxfuzz::load_from_bytes(data, size, loaders);
}
