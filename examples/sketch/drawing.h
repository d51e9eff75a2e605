// The document of the sketch program: shapes in drawing order, each with its own pen and brush, and
// the states before the last changes, so that they can be undone.
#pragma once

#include <kxextra.h>

#include <deque>
#include <memory>

class Drawing {
public:
    // How many changes can be undone.
    static constexpr std::size_t UNDO_STEPS = 8;

    Drawing() = default;
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    KxGraphicList& Shapes() { return *opShapes; }
    unsigned short Count() const { return opShapes->GetCnt(); }

    // The drawing takes the shape, with its tools.
    void Add(KxGraphicObject* shape);
    // Removes the topmost shape under the point; false when there is none.
    bool RemoveAt(const KxPosition& point);
    // Goes back to the state before the last change; false when no change is remembered.
    bool Undo();
    bool CanUndo() const { return !oHistory.empty(); }

    // 1 when the file was written.
    int Save(const char* path);
    // Replaces the drawing by the file's and forgets the changes; 0, with the drawing as it was, when the
    // file cannot be read.
    int Open(const char* path);

private:
    // Keeps the state as it is now, dropping the oldest one beyond UNDO_STEPS.
    void Remember();
    // Replaces the shapes by those stored in the file, from its start; 0 when they cannot be read.
    int LoadShapes(KxFile& file);
    void DestroyShapes();

    std::unique_ptr<KxGraphicList> opShapes = std::make_unique<KxGraphicList>();
    std::deque<KxMemoryData> oHistory; // the stored shapes, oldest first
};
