/*
 * Records edits as steps in a fixed ring of preallocated entries; the text itself is changed by
 * the caller, using the steps that Undo and Redo return. The current entry is the newest change
 * still in effect, and entry 0 is a mark for the beginning, so a ring of 3 can undo 2 changes. The
 * Record methods drop any redo, then either extend the current step, when MergeableStep and the
 * offsets allow it, or take the next entry through NewStep. Undo steps back and Redo forward, with
 * wRedoCnt telling how many entries ahead are still valid.
 */
#include <kx/extra/edit/kxtxtundo.h>

#include "collections/kxkeepitems.h"
#include <kx/core/object/kxmem.h>

#include <cstring>
#include <new>

namespace {

constexpr const char* SOURCE = "textundo";
constexpr std::uint32_t FAR_BUFFER_SIZE = 32768; // buffers this large come from far memory

char* AllocBuffer(std::uint32_t size) {
    // The far allocator takes a signed LONG, so sizes above 0x7FFFFFFF would turn negative.
    if (size >= FAR_BUFFER_SIZE)
        return size > 0x7FFFFFFF ? nullptr : static_cast<char*>(KxAllocFarMem(static_cast<LONG>(size)));
    return new (std::nothrow) char[size];
}

void FreeBuffer(KxTextUndoBuffer& buffer) {
    if (buffer.lpText) {
        // The size decides which allocator gets the block back, so dwSize must stay the size that
        // was requested.
        if (buffer.dwSize >= FAR_BUFFER_SIZE)
            KxFreeFarMem(buffer.lpText);
        else
            delete[] buffer.lpText;
    }
    buffer = {};
}

// Keeps the block, so that a reused step can often record without allocating.
void Empty(KxTextUndoBuffer& buffer) {
    buffer.dwLen = 0;
    if (buffer.lpText)
        buffer.lpText[0] = '\0';
}

// Puts len characters into the buffer at `at` (its end, or 0 to put them in front).
bool Put(KxTextUndoBuffer& buffer, std::uint32_t at, const char* text, std::uint32_t len) {
    // Summed in 64 bits so that it cannot wrap; the limit leaves room for the rounding below. The
    // text must not lie inside this buffer, which may be freed or shifted before the copy.
    const std::uint64_t needed = std::uint64_t{buffer.dwLen} + len;
    if (needed >= 0xFFFFFFFF - 32)
        return false;
    // Equality grows too, because the terminator needs a byte. A needed length of 20 gives a size
    // of 48, and a buffer without block gets its first 32 bytes even for an empty text.
    if (needed >= buffer.dwSize) {
        const auto size = static_cast<std::uint32_t>(needed / 16 * 16 + 32);
        char* grown = AllocBuffer(size);
        if (!grown)
            return false;
        if (buffer.dwLen)
            std::memcpy(grown, buffer.lpText, buffer.dwLen);
        // FreeBuffer resets the length as well, so it is saved first. Until the new block exists
        // the old one is left alone, and a failed allocation loses nothing.
        const std::uint32_t kept = buffer.dwLen;
        FreeBuffer(buffer);
        buffer = {grown, kept, size};
    }
    std::memmove(buffer.lpText + at + len, buffer.lpText + at, buffer.dwLen - at);
    if (len)
        std::memcpy(buffer.lpText + at, text, len);
    buffer.dwLen += len;
    buffer.lpText[buffer.dwLen] = '\0';
    return true;
}

bool AddText(KxTextUndoBuffer& buffer, const char* text, std::uint32_t len) {
    return Put(buffer, buffer.dwLen, text, len);
}

} // namespace

KxTextUndoList::KxTextUndoList(unsigned short steps)
    : KxDoubleLinkedList(KX_LIST_ARRAY, sizeof(KxTextUndoStep)), wStepCnt(steps) {
    for (unsigned short i = 0; i < steps; ++i) {
        auto* step = new (std::nothrow) KxTextUndoStep;
        // Running out of memory leaves a shorter ring.
        if (!step)
            break;
        if (!Append(nullptr, step)) {
            delete step;
            break;
        }
    }
    Home();
}

KxTextUndoList::~KxTextUndoList() {
    // Must come first: without it Clear only blanks the steps and keeps them.
    wClosing = 1;
    Clear(1);
}

int KxTextUndoList::DeleteItem(KxListKey, KxListItem item) {
    if (wFlags & KX_LIST_KEEP_ITEMS)
        return 1;
    auto* step = static_cast<KxTextUndoStep*>(item);
    FreeBuffer(step->oRemoved);
    FreeBuffer(step->oInserted);
    delete step;
    return 1;
}

int KxTextUndoList::Clear(int destroyItems) {
    if (wClosing)
        return KxDoubleLinkedList::Clear(destroyItems);
    // The steps and their blocks stay for reuse, whatever destroyItems says. Ending on the
    // beginning mark leaves nothing to undo.
    for (int more = Home(); more; more = Next()) {
        auto* step = static_cast<KxTextUndoStep*>(GetCrntItem());
        Empty(step->oRemoved);
        Empty(step->oInserted);
        step->wKind = 0;
        step->dwOffset = 0;
    }
    Home();
    wRedoCnt = 0;
    wNoMerge = 0;
    return 1;
}

KxTextUndoStep* KxTextUndoList::CrntStep(unsigned short line) {
    auto* step = static_cast<KxTextUndoStep*>(GetCrntItem());
    if (!step)
        Error("Assertion failure", line, SOURCE);
    return step;
}

// Gives the current step only if it may take more text of this kind. After an undo wNoMerge blocks
// this, so a new edit does not grow an older step; it holds until NewStep or Clear resets it.
KxTextUndoStep* KxTextUndoList::MergeableStep(unsigned short kind) {
    KxTextUndoStep* step = CrntStep(__LINE__);
    if (!step || wNoMerge || step->wKind != kind || GetCrntInd() == 0)
        return nullptr; // the beginning mark never takes a change
    return step;
}

KxTextUndoStep* KxTextUndoList::NewStep(unsigned short kind, std::uint32_t offset) {
    if (!Next()) {
        if (!Home()) {
            Error("Assertion failure", __LINE__, SOURCE);
            return nullptr;
        }
        // The ring is full: the beginning mark becomes the newest step, the oldest change the mark.
        KxListItem mark = GetCrntItem();
        {
            // With the keep-items flag set, DeleteItem leaves the step alive while its entry goes.
            // The scope ends before the failure path below, where DeleteItem has to free the step.
            KxKeepItems keep(*this, true);
            DeleteCrnt();
        }
        if (!Append(nullptr, mark)) {
            DeleteItem(nullptr, mark);
            Error("Assertion failure", __LINE__, SOURCE);
            return nullptr;
        }
    }
    KxTextUndoStep* step = CrntStep(__LINE__);
    if (!step)
        return nullptr;
    Empty(step->oRemoved);
    Empty(step->oInserted);
    step->wKind = kind;
    step->dwOffset = offset;
    wNoMerge = 0;
    return step;
}

int KxTextUndoList::RecordInsert(std::uint32_t offset, const char* text, std::uint32_t len) {
    wRedoCnt = 0;
    KxTextUndoStep* step = MergeableStep(KX_UNDO_INSERT);
    // Merges only text that continues the step: after "ab" at 5, a "c" at 7 makes "abc", while one
    // at 6 starts a new step.
    if (!step || offset != step->dwOffset + step->oInserted.dwLen)
        step = NewStep(KX_UNDO_INSERT, offset);
    return step && AddText(step->oInserted, text, len);
}

int KxTextUndoList::RecordOvertype(std::uint32_t offset, const char* removed, const char* inserted,
                                   std::uint32_t len) {
    wRedoCnt = 0;
    KxTextUndoStep* step = MergeableStep(KX_UNDO_OVERTYPE);
    if (!step || offset != step->dwOffset + step->oRemoved.dwLen)
        step = NewStep(KX_UNDO_OVERTYPE, offset);
    return step && AddText(step->oRemoved, removed, len) && AddText(step->oInserted, inserted, len);
}

int KxTextUndoList::RecordDelete(std::uint32_t offset, const char* removed, std::uint32_t len) {
    wRedoCnt = 0;
    KxTextUndoStep* step = MergeableStep(KX_UNDO_DELETE);
    // Deleting forward keeps the offset, as the following text moves up to it: "a" and then "b"
    // removed at 0 become "ab".
    if (!step || offset != step->dwOffset)
        step = NewStep(KX_UNDO_DELETE, offset);
    return step && AddText(step->oRemoved, removed, len);
}

int KxTextUndoList::RecordBackspace(std::uint32_t offset, const char* removed, std::uint32_t len) {
    wRedoCnt = 0;
    KxTextUndoStep* step = MergeableStep(KX_UNDO_BACKSPACE);
    // Backspacing moves towards the start, so the removed text goes in front. With "c" held at 6,
    // removing "b" at 5 meets 5 + 1 = 6 and leaves "bc" at 5.
    if (!step || std::uint64_t{offset} + len != step->dwOffset) {
        step = NewStep(KX_UNDO_BACKSPACE, offset);
        return step && AddText(step->oRemoved, removed, len);
    }
    if (!Put(step->oRemoved, 0, removed, len))
        return 0;
    // Moved only once the text is in, so a failed Put leaves offset and text matching.
    step->dwOffset = offset;
    return 1;
}

int KxTextUndoList::RecordReplace(std::uint32_t offset, const char* removed, std::uint32_t removedLen,
                                  const char* inserted, std::uint32_t insertedLen) {
    wRedoCnt = 0;
    // Does not try to merge, so each replacement is undone on its own.
    KxTextUndoStep* step = NewStep(KX_UNDO_REPLACE, offset);
    return step && AddText(step->oRemoved, removed, removedLen) &&
           AddText(step->oInserted, inserted, insertedLen);
}

bool KxTextUndoList::CanUndo() {
    return GetCnt() > 0 && GetCrntInd() != 0;
}

bool KxTextUndoList::CanRedo() {
    return wRedoCnt != 0;
}

const KxTextUndoStep* KxTextUndoList::Undo() {
    if (!CanUndo())
        return nullptr;
    // Fetched before moving back. The step stays in the ring, and its text is valid until a new
    // recording or Clear reuses it.
    const KxTextUndoStep* step = CrntStep(__LINE__);
    Prev();
    wNoMerge = 1;
    if (wRedoCnt != GetCnt())
        ++wRedoCnt;
    return step;
}

const KxTextUndoStep* KxTextUndoList::Redo() {
    // Next alone is not enough, since the entries ahead may be blank or hold changes that a later
    // edit has made obsolete.
    if (wRedoCnt == 0 || !Next())
        return nullptr;
    --wRedoCnt;
    return CrntStep(__LINE__);
}
