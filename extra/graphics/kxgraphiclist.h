// Graphics in order: drawn, erased and hit-tested as a whole, stored and recreated by their type
// identifiers. The list owns its graphics and destroys every one it removes.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxsllist.h>

class KxDisplayDevice;
class KxGraphicObject;
class KxPosition;

class KXEXTRA_API KxGraphicList : public KxSingleLinkedList {
public:
    KxGraphicList();
    ~KxGraphicList() override;

    // Draws the graphics in list order within one selection of the device's DC; 0 at the first
    // graphic that fails (or a null entry), the later ones not drawn.
    int Draw(KxDisplayDevice* device);
    // Erases them in list order; 0 at the first that fails.
    int UnDraw(KxDisplayDevice* device);
    // The same with every graphic moved by the offset while it draws, then put back.
    int Draw(const KxPosition& offset, KxDisplayDevice* device);
    int UnDraw(const KxPosition& offset, KxDisplayDevice* device);

    // The first graphic hit by the point, from the first entry or, with fromNext, from the one after
    // the current entry; the current entry stays on it. Null when none is hit.
    KxGraphicObject* GetHitObject(const KxPosition& point, int fromNext);

    // Destroys the pens, brushes, polylines, bitmaps and graphic lists that the graphics point to
    // (each once, however many graphics share it), as the graphics hold them after a Load, and leaves
    // the graphics without them.
    void DestroyParts();
    // The same for one graphic.
    static void DestroyParts(KxGraphicObject* graphic);

    // Makes an empty graphic of a type identifier of the framework's graphics (70 to 83); 0, with a
    // message, for another type. Lists of graphic classes of the application's replace it.
    virtual int MakeEmptyObject(unsigned short type, KxGraphicObject*& object);

    // Destroys the graphic in every case, whatever the list's flags say.
    int DeleteItem(KxListKey key, KxListItem item) override;
    // The graphic's own record; keys are not stored.
    int SaveItem(KxFile* file, KxListKey key, KxListItem item) override;
    // Recreates the next graphic by the type in its header and appends it, keyed by its identifier.
    int LoadItem(KxFile* file) override;
    // Keys of loaded graphics are numbers, whatever the stored flags say.
    int LoadBase(KxFile* file) override;

private:
    template <class Visit> int Walk(Visit visit);
};
