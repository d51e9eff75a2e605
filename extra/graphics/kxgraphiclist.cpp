/*
 * Draws, erases, hit-tests, stores and destroys graphics held in a linked list. Nearly everything
 * here steps through the list with Home and Next, and so moves its current entry, which
 * GetHitObject relies on to continue a search. Loading makes each graphic from the type in its
 * header through a table of makers. What the graphics point to is not deleted with them:
 * DestroyParts does that, and has to run while the list still holds its graphics.
 */
#include <kx/extra/graphics/kxgraphiclist.h>

#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxpen.h>
#include <kx/core/gfx/kxpolyline.h>
#include <kx/core/object/kxfile.h>
#include <kx/extra/graphics/kxbitmapgraphic.h>
#include <kx/extra/graphics/kxcompound.h>
#include <kx/extra/graphics/kxpointshapes.h>
#include <kx/extra/graphics/kxradialshapes.h>
#include <kx/extra/graphics/kxrectshapes.h>
#include <kx/extra/graphics/kxtextgraphic.h>

#include <cstdio>
#include <iterator>
#include <set>

namespace {

KxGraphicObject* Graphic(KxListItem item) {
    return static_cast<KxGraphicObject*>(item);
}

// A constructor has no address to put in a table, so each class gets a plain function that calls
// it.
template <class Kind> KxGraphicObject* Make() {
    return new Kind;
}

// The graphics of the framework, by type identifier from KX_TYPE_GRAPHICOBJECT on.
constexpr KxGraphicObject* (*const makers[])() = {
    &Make<KxGraphicObject>,  &Make<KxDrawGraphic>,     &Make<KxLineGraphic>, &Make<KxPolylineGraphic>,
    &Make<KxBoxGraphic>,     &Make<KxPolygonGraphic>,  &Make<KxArcGraphic>,  &Make<KxCircleGraphic>,
    &Make<KxEllipseGraphic>, &Make<KxChordGraphic>,    &Make<KxPieGraphic>,  &Make<KxTextGraphic>,
    &Make<KxBitmapGraphic>,  &Make<KxCompoundGraphic>,
};
// This checks the number of entries, not their order; the order must follow the type identifiers,
// because MakeEmptyObject uses them as the index.
static_assert(std::size(makers) == KX_TYPE_COMPOUNDGRAPHIC - KX_TYPE_GRAPHICOBJECT + 1);

using Destroyed = std::set<const void*>;

// The set keeps the addresses already deleted, so a pen shared by three graphics is deleted at the
// first and skipped at the other two.
template <class Part> void Destroy(Part* part, Destroyed& destroyed) {
    if (part && destroyed.insert(part).second)
        delete part;
}

void DestroyPartsOnce(KxGraphicObject* graphic, Destroyed& destroyed);

void DestroyListParts(KxGraphicList& list, Destroyed& destroyed) {
    for (int more = list.Home(); more; more = list.Next())
        DestroyPartsOnce(Graphic(list.GetCrntItem()), destroyed);
}

// Destroys what the graphic points to, unless destroyed already, and takes it away from the graphic.
void DestroyPartsOnce(KxGraphicObject* graphic, Destroyed& destroyed) {
    // The casts are tried one after another, not as alternatives, because a graphic can match
    // several: a polygon has a pen and brush as well as a polyline.
    if (auto* drawn = dynamic_cast<KxDrawGraphic*>(graphic)) {
        Destroy(drawn->SetPen(nullptr), destroyed);
        Destroy(drawn->SetBrush(nullptr), destroyed);
    }
    if (auto* points = dynamic_cast<KxPointsGraphic*>(graphic))
        Destroy(points->SetPolyline(nullptr), destroyed);
    if (auto* picture = dynamic_cast<KxBitmapGraphic*>(graphic))
        Destroy(picture->SetBitmap(nullptr), destroyed);
    if (auto* compound = dynamic_cast<KxCompoundGraphic*>(graphic)) {
        KxGraphicList* list = compound->SetList(nullptr);
        // A list shared by two compounds is gone after the first, so the set is asked before the
        // list is walked.
        if (list && !destroyed.count(list)) {
            // The inner parts go first: deleting the list deletes its graphics, and with them the
            // pointers to those parts.
            DestroyListParts(*list, destroyed);
            Destroy(list, destroyed);
        }
    }
}

} // namespace

KxGraphicList::KxGraphicList() : KxSingleLinkedList(0, 0) {
    SetType(KX_TYPE_GRAPHICLIST);
}

KxGraphicList::~KxGraphicList() {
    // Emptied here because the virtual DeleteItem of this class can no longer be reached once the
    // base destructor runs.
    Clear(1);
}

int KxGraphicList::DeleteItem(KxListKey, KxListItem item) {
    delete Graphic(item);
    return 1;
}

// Stops at the first null entry or failed visit, leaving the current entry there; an empty list
// counts as success. The visit must not move this list's current entry.
template <class Visit> int KxGraphicList::Walk(Visit visit) {
    for (int more = Home(); more; more = Next()) {
        KxGraphicObject* graphic = Graphic(GetCrntItem());
        if (!graphic || !visit(*graphic))
            return 0;
    }
    return 1;
}

int KxGraphicList::Draw(KxDisplayDevice* device) {
    device->SelectDC();
    const int result = Walk([device](KxGraphicObject& graphic) { return graphic.Draw(device); });
    device->ReleaseDC();
    return result;
}

int KxGraphicList::UnDraw(KxDisplayDevice* device) {
    return Walk([device](KxGraphicObject& graphic) { return graphic.UnDraw(device); });
}

namespace {

// The graphic's drawing (or erasing) with the graphic moved by the offset, then put back.
int Moved(KxGraphicObject& graphic, const KxPosition& offset, KxDisplayDevice* device, int draw) {
    // The old position is kept and set again, not computed back. Within a compound the moved
    // position becomes the offset for its own list, so nested offsets add up: a compound at x = 10
    // moved by 100 draws its content from 110.
    const KxPosition position = graphic.SetPos(graphic.GetPos() + offset);
    const int result = draw ? graphic.Draw(device) : graphic.UnDraw(device);
    graphic.SetPos(position);
    return result;
}

} // namespace

int KxGraphicList::Draw(const KxPosition& offset, KxDisplayDevice* device) {
    device->SelectDC();
    const int result = Walk([&](KxGraphicObject& graphic) { return Moved(graphic, offset, device, 1); });
    device->ReleaseDC();
    return result;
}

int KxGraphicList::UnDraw(const KxPosition& offset, KxDisplayDevice* device) {
    return Walk([&](KxGraphicObject& graphic) { return Moved(graphic, offset, device, 0); });
}

KxGraphicObject* KxGraphicList::GetHitObject(const KxPosition& point, int fromNext) {
    // Calling with fromNext 0 and then 1 until null gives every graphic under the point, as long
    // as nothing in between, such as a Draw, moves the current entry.
    for (int more = fromNext ? Next() : Home(); more; more = Next()) {
        KxGraphicObject* graphic = Graphic(GetCrntItem());
        if (graphic && graphic->IsHit(point))
            return graphic;
    }
    return nullptr;
}

void KxGraphicList::DestroyParts() {
    // The set lasts for one call, so a part must not be shared with a graphic outside this list
    // and the lists nested in it.
    Destroyed destroyed;
    DestroyListParts(*this, destroyed);
}

void KxGraphicList::DestroyParts(KxGraphicObject* graphic) {
    Destroyed destroyed;
    DestroyPartsOnce(graphic, destroyed);
}

int KxGraphicList::MakeEmptyObject(unsigned short type, KxGraphicObject*& object) {
    if (type < KX_TYPE_GRAPHICOBJECT || type > KX_TYPE_COMPOUNDGRAPHIC) {
        DispObjectMsg("MakeEmptyObject:  Unknown object type - Overload MakeEmptyObject.");
        return 0;
    }
    // Types 70 to 83 give the indexes 0 to 13.
    object = makers[type - KX_TYPE_GRAPHICOBJECT]();
    return 1;
}

int KxGraphicList::SaveItem(KxFile* file, KxListKey, KxListItem item) {
    return Graphic(item)->Save(file);
}

int KxGraphicList::LoadBase(KxFile* file) {
    const int loaded = KxSingleLinkedList::LoadBase(file);
    // Done after the base has loaded the stored flags, which could set it again; LoadItem appends
    // with number keys.
    RemoveFlags(KX_LIST_STRING_KEYS);
    return loaded;
}

int KxGraphicList::LoadItem(KxFile* file) {
    unsigned short header = 0;
    // The header is read only to learn the type, then the file steps back its 2 bytes, because the
    // graphic's own Load reads it again.
    if (!file->LoadWord(header) || file->SetPos(-2, SEEK_CUR) < 0)
        return 0;
    KxGraphicObject* graphic = nullptr;
    // The type is in the low ten bits: a header of 0x0446 gives 0x046, which is 70.
    if (!MakeEmptyObject(static_cast<unsigned short>(header & 0x03FF), graphic))
        return 0;
    // Appending waits for the load because the key is the identifier just read. Until it succeeds
    // the list does not own the graphic, so a failure has to delete it here.
    if (!graphic->Load(file) || !Append(KxNumKey(graphic->GetID()), graphic)) {
        DestroyParts(graphic); // nobody else can reach what the half-loaded graphic made
        DeleteItem(nullptr, graphic);
        return 0;
    }
    return 1;
}
