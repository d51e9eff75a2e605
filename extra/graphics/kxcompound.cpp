/*
 * Hands drawing, erasing and storing on to a graphic list, with the compound's position as the
 * offset by which the list moves its graphics while they draw. The compound's size plays no part
 * in this.
 */
#include <kx/extra/graphics/kxcompound.h>

#include <kx/extra/graphics/kxgraphiclist.h>

#include "graphics/kxparts.h"

#include <utility>

KxCompoundGraphic::KxCompoundGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                     KxGraphicList* list)
    : KxGraphicObject(KX_TYPE_COMPOUNDGRAPHIC, id, position, size), opGraphicList(list) {}

KxCompoundGraphic::KxCompoundGraphic() : KxGraphicObject(KX_TYPE_COMPOUNDGRAPHIC) {}

KxGraphicList* KxCompoundGraphic::SetList(KxGraphicList* list) {
    return std::exchange(opGraphicList, list);
}

int KxCompoundGraphic::Draw(KxDisplayDevice* device) {
    return opGraphicList ? opGraphicList->Draw(GetPos(), device) : 0;
}

int KxCompoundGraphic::UnDraw(KxDisplayDevice* device) {
    return opGraphicList ? opGraphicList->UnDraw(GetPos(), device) : 0;
}

int KxCompoundGraphic::Save(KxFile* file) {
    return KxGraphicObject::Save(file) && SavePart(opGraphicList, file);
}

// LoadPart overwrites the pointer without deleting the previous list, so a caller that owns one
// keeps its own pointer to it.
int KxCompoundGraphic::Load(KxFile* file) {
    return KxGraphicObject::Load(file) && LoadPart(opGraphicList, file);
}
