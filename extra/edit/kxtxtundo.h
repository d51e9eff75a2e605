// The undo history of the text editor: a fixed ring of steps, each the kind and place of one change
// with the text it removed and the text it inserted. Steps of a run of typing, overtyping or deleting
// at one place merge into one; the ring keeps one step as its beginning mark, so a ring of N steps
// undoes at most N - 1 changes, the oldest dropping out as new ones come.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/collections/kxdllist.h>

#include <cstdint>

// Kinds of undo step.
enum : unsigned short {
    KX_UNDO_INSERT = 1,    // text inserted
    KX_UNDO_OVERTYPE = 2,  // text typed over existing text
    KX_UNDO_DELETE = 3,    // text deleted forward of the caret, or as a block
    KX_UNDO_BACKSPACE = 4, // text deleted backward from the caret
    KX_UNDO_REPLACE = 5,   // a block replaced by other text
};

// A growable text, always followed by a zero byte.
struct KXEXTRA_API KxTextUndoBuffer {
    char* lpText = nullptr;
    std::uint32_t dwLen = 0;
    std::uint32_t dwSize = 0;

    const char* GetText() const { return lpText ? lpText : ""; }
};

struct KXEXTRA_API KxTextUndoStep {
    unsigned short wKind = 0;
    std::uint32_t dwOffset = 0;
    KxTextUndoBuffer oRemoved;
    KxTextUndoBuffer oInserted;
};

class KXEXTRA_API KxTextUndoList : public KxDoubleLinkedList {
public:
    // A ring of `steps` empty steps (fewer when memory runs out), the first one current.
    explicit KxTextUndoList(unsigned short steps);
    // Frees every step with its buffers.
    ~KxTextUndoList() override;

    // Each records one change, extending the current step when the change continues it; 0 when a
    // buffer cannot grow (the change is then recorded in part or not at all).
    int RecordInsert(std::uint32_t offset, const char* text, std::uint32_t len);
    int RecordOvertype(std::uint32_t offset, const char* removed, const char* inserted, std::uint32_t len);
    int RecordDelete(std::uint32_t offset, const char* removed, std::uint32_t len);
    int RecordBackspace(std::uint32_t offset, const char* removed, std::uint32_t len);
    int RecordReplace(std::uint32_t offset, const char* removed, std::uint32_t removedLen,
                      const char* inserted, std::uint32_t insertedLen);
    // The next change starts a step of its own.
    void BreakMerge() { wNoMerge = 1; }

    bool CanUndo();
    bool CanRedo();
    // The step to undo, stepping back past it; null when there is nothing to undo.
    const KxTextUndoStep* Undo();
    // The step to redo, stepping forward onto it; null when there is nothing to redo.
    const KxTextUndoStep* Redo();
    // Empties every step and goes back to the first; while the list is being destroyed, frees them.
    int Clear(int destroyItems) override;

    unsigned short GetStepCnt() const { return wStepCnt; }
    unsigned short GetRedoCnt() const { return wRedoCnt; }

    // Frees the step and its buffers unless the keep-items flag is set.
    int DeleteItem(KxListKey key, KxListItem item) override;

private:
    // The current step; reported and null when there is none.
    KxTextUndoStep* CrntStep(unsigned short line);
    // The current step when a change of `kind` may extend it, else null.
    KxTextUndoStep* MergeableStep(unsigned short kind);
    // Moves to the next step, recycling the beginning mark when the ring is full, and empties it.
    KxTextUndoStep* NewStep(unsigned short kind, std::uint32_t offset);

    unsigned short wStepCnt;
    unsigned short wRedoCnt = 0;
    unsigned short wNoMerge = 0;
    unsigned short wClosing = 0;
};
