/*
 * Holds the shape list and a bounded history of earlier states, each kept as the bytes the list
 * writes to a file. Add and RemoveAt call Remember before they touch the list, and Undo feeds the
 * newest state back through LoadShapes, the loader Open uses as well. Because the list saves and
 * loads through a KxFile, both directions pass through a temporary file.
 */
#include "drawing.h"

#include <cstdio>

namespace {

constexpr unsigned short CHUNK = 1024;
constexpr unsigned short NONE = 0xFFFF; // no entry of a list

// A file in the session's temporary folder that is deleted when it goes.
class ScratchFile : public KxFile {
public:
    ScratchFile() : KxFile(nullptr, KX_FILE_READ | KX_FILE_WRITE | KX_FILE_CREATE | KX_FILE_BINARY) {}
    ~ScratchFile() override {
        // Closed first, since Windows does not normally delete a file that is still open.
        Close();
        Delete();
    }
};

} // namespace

Drawing::~Drawing() {
    DestroyShapes();
}

void Drawing::DestroyShapes() {
    opShapes->DestroyParts();
    opShapes->Clear(1);
}

void Drawing::Add(KxGraphicObject* shape) {
    Remember();
    opShapes->Append(KxNumKey(shape->GetID()), shape);
}

bool Drawing::RemoveAt(const KxPosition& point) {
    unsigned short topmost = NONE;
    // Each further hit replaces the one before, so the last shape found is the one removed.
    for (auto* hit = opShapes->GetHitObject(point, 0); hit; hit = opShapes->GetHitObject(point, 1))
        topmost = opShapes->GetCrntInd();
    if (topmost == NONE)
        return false;
    Remember();
    opShapes->GoToIndex(topmost);
    KxGraphicList::DestroyParts(static_cast<KxGraphicObject*>(opShapes->GetCrntItem()));
    opShapes->DeleteCrnt();
    return true;
}

void Drawing::Remember() {
    ScratchFile file;
    if (!opShapes->Save(&file))
        return;
    const auto length = static_cast<std::uint32_t>(file.GetLen());
    KxMemoryData state(nullptr, 0, 0);
    file.SetPos(0, SEEK_SET);
    unsigned char chunk[CHUNK];
    // A 2500-byte state is copied in pieces of 1024, 1024 and 452 bytes; a failed step leaves the
    // history as it was.
    for (std::uint32_t at = 0; at < length;) {
        const unsigned short read = file.Read(chunk, CHUNK);
        if (read == 0 || !state.SetData(at, chunk, read, 1))
            return;
        at += read;
    }
    oHistory.push_back(state);
    if (oHistory.size() > UNDO_STEPS)
        oHistory.pop_front();
}

bool Drawing::Undo() {
    if (oHistory.empty())
        return false;
    KxMemoryData& state = oHistory.back();
    ScratchFile file;
    const bool restored = file.SaveFarBlk(state.GetBlock(), state.GetLen(KX_FMT_DEFAULT)) &&
                          file.SetPos(0, SEEK_SET) == 0 && LoadShapes(file);
    // The state is used up even when it could not be restored.
    oHistory.pop_back();
    return restored;
}

int Drawing::LoadShapes(KxFile& file) {
    // Loading into a separate list keeps the present shapes until the load has succeeded.
    auto loaded = std::make_unique<KxGraphicList>();
    if (!loaded->Load(&file)) {
        loaded->DestroyParts();
        return 0;
    }
    DestroyShapes();
    opShapes = std::move(loaded);
    return 1;
}

int Drawing::Save(const char* path) {
    KxFile file(path, KX_FILE_WRITE | KX_FILE_CREATE | KX_FILE_BINARY);
    return file.IsOpen() && opShapes->Save(&file);
}

int Drawing::Open(const char* path) {
    KxFile file(path, KX_FILE_READ | KX_FILE_BINARY);
    if (!file.IsOpen() || !LoadShapes(file))
        return 0;
    oHistory.clear();
    return 1;
}
