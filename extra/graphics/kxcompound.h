// A graphic whose content is a graphic list, drawn relative to the compound's own position. The
// compound does not own its list.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxgraphic.h>

class KxGraphicList;

class KXEXTRA_API KxCompoundGraphic : public KxGraphicObject {
public:
    KxCompoundGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxGraphicList* list);
    KxCompoundGraphic();

    KxGraphicList* GetList() const { return opGraphicList; }
    KxGraphicList* SetList(KxGraphicList* list);

    // 0 without list; else the list's drawing with the compound's position as offset.
    int Draw(KxDisplayDevice* device) override;
    int UnDraw(KxDisplayDevice* device) override;
    // After the base record, the whole list (an empty one's record without list). Loading creates a
    // new list, the application's.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;

private:
    KxGraphicList* opGraphicList = nullptr;
};
