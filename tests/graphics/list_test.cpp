// Graphic lists: every kind drawn and erased by pixels, hit tests in list order, drawing that stops at
// the first failure, compound graphics drawn at an offset, and the list's ownership of its graphics.
#include "graphic_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ListTest = kxtest::GraphicTest;

// The pixels of the picture that are not white.
int Ink(const kxtest::Picture& picture) {
    // Black, red and unknown colours count alike, as each gives a character other than '.'. The
    // outline of a 3 x 3 box with a white middle counts 8.
    int ink = 0;
    for (const std::string& row : picture)
        for (char pixel : row)
            ink += pixel != '.';
    return ink;
}

TEST_F(ListTest, EveryKindDrawsItselfAndErasesItselfOnBothOrientations) {
    for (int topDown : {1, 0}) {
        MakeCanvas(80, 60);
        device().SetFlags(KX_DEV_TOP_DOWN, topDown);
        kxtest::Scene scene;
        std::size_t index = 0;
        // The names are stored in list order, so index must move in step with Next for the
        // messages to name the right graphic.
        for (int more = scene.list.Home(); more; more = scene.list.Next(), ++index) {
            auto* graphic = static_cast<KxGraphicObject*>(scene.list.GetCrntItem());
            const std::string& name = scene.names[index];
            EXPECT_EQ(graphic->Draw(&device()), 1) << name;
            EXPECT_GT(Ink(Drawn()), 6) << name << (topDown ? "" : " Y-up");
            EXPECT_EQ(graphic->UnDraw(&device()), 1) << name;
            // A pixel left here would also be counted in the ink of the next graphic, which is
            // drawn on the same canvas.
            EXPECT_TRUE(Blank()) << name << (topDown ? "" : " Y-up");
        }
        // Catches a list shorter than its names, above all an empty one, for which the loop above
        // would check nothing and pass.
        EXPECT_EQ(index, scene.names.size());

        EXPECT_EQ(scene.list.Draw(&device()), 1);
        EXPECT_EQ(device().GetDCRefCnt(), 0);
        EXPECT_GT(Ink(Drawn()), 300);
        EXPECT_EQ(scene.list.UnDraw(&device()), 1);
        EXPECT_TRUE(Blank());
    }
}

TEST_F(ListTest, EveryKindIsHitByItsRectangle) {
    kxtest::Scene scene;
    std::vector<KxGraphicObject*> graphics;
    // The pointers are collected before the hit tests because GetHitObject keeps a place in the
    // list between calls, which could disturb a walk with Home and Next.
    for (int more = scene.list.Home(); more; more = scene.list.Next())
        graphics.push_back(static_cast<KxGraphicObject*>(scene.list.GetCrntItem()));
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const KxPosition corner = graphics[i]->GetPos();
        // The last pixel inside is the corner plus the size less one: a corner at 10,20 with a
        // size of 30 x 40 gives 39,59. One column further right must no longer find this graphic,
        // though it may find a neighbour.
        const KxPosition last = corner + graphics[i]->GetSize() - KxSize(1, 1);
        EXPECT_EQ(scene.list.GetHitObject(corner, 0), graphics[i]) << scene.names[i];
        EXPECT_EQ(scene.list.GetHitObject(last, 0), graphics[i]) << scene.names[i];
        EXPECT_NE(scene.list.GetHitObject(last + KxSize(1, 0), 0), graphics[i]) << scene.names[i];
    }
}

TEST_F(ListTest, HitTestsTheRectangleHalfOpen) {
    KxGraphicObject graphic(KX_TYPE_GRAPHICOBJECT, 1, KxPosition(10, 20), KxSize(30, 40));
    struct Case {
        short x, y;
        int hit;
    };
    // With the corner at 10,20 and a size of 30 x 40, x hits from 10 to 39 and y from 20 to 59.
    // Each miss is one pixel outside a single edge.
    for (const Case& c : {Case{10, 20, 1}, Case{39, 59, 1}, Case{40, 20, 0}, Case{10, 60, 0}, Case{9, 20, 0},
                          Case{10, 19, 0}})
        EXPECT_EQ(graphic.IsHit(KxPosition(c.x, c.y)), c.hit) << c.x << "," << c.y;
    // A width of 0 leaves no x that is at least 0 and below 0, so not even the corner itself is
    // hit.
    EXPECT_EQ(
        KxGraphicObject(KX_TYPE_GRAPHICOBJECT, 1, KxPosition(0, 0), KxSize(0, 5)).IsHit(KxPosition(0, 0)), 0);
}

TEST_F(ListTest, OverlappingGraphicsAreFoundInListOrder) {
    KxGraphicList list;
    auto* lower = new KxBoxGraphic(1, KxPosition(0, 0), KxSize(10, 10), nullptr, nullptr);
    auto* upper = new KxBoxGraphic(2, KxPosition(5, 5), KxSize(10, 10), nullptr, nullptr);
    list.Append(KxNumKey(1), lower);
    list.Append(KxNumKey(2), upper);
    const KxPosition both(7, 7);
    // The order of these three calls matters: 0 searches from the head of the list, 1 goes on
    // after the graphic found last. The third call therefore finds nothing, although both boxes
    // contain 7,7.
    EXPECT_EQ(list.GetHitObject(both, 0), lower);
    EXPECT_EQ(list.GetHitObject(both, 1), upper);
    EXPECT_EQ(list.GetHitObject(both, 1), nullptr);
    EXPECT_EQ(list.GetHitObject(KxPosition(50, 50), 0), nullptr);
    EXPECT_EQ(KxGraphicList().GetHitObject(both, 0), nullptr);
}

TEST_F(ListTest, DrawingStopsAtTheFirstGraphicThatFails) {
    KxGraphicList list;
    list.Append(KxNumKey(1), new KxBoxGraphic(1, KxPosition(1, 1), KxSize(3, 3), pen.get(), nullptr));
    // A polyline graphic without a polyline returns 0 from Draw, which makes it the failing item
    // between two boxes that can be drawn.
    list.Append(KxNumKey(2), new KxPolylineGraphic(2, KxPosition(0, 0), KxSize(3, 3), nullptr, pen.get()));
    list.Append(KxNumKey(3), new KxBoxGraphic(3, KxPosition(8, 1), KxSize(3, 3), pen.get(), nullptr));
    EXPECT_EQ(list.Draw(&device()), 0);
    EXPECT_EQ(device().GetDCRefCnt(), 0) << "released on the way out too";
    EXPECT_EQ(Drawn()[1], ".###............") << "the box after the failure is not drawn";
    // UnDraw stops at the same graphic and returns 0, yet the canvas is blank, since the only box
    // that was drawn comes before it in the list.
    EXPECT_EQ(list.UnDraw(&device()), 0);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(KxGraphicList().Draw(&device()), 1);
}

TEST_F(ListTest, ACompoundDrawsItsListAtItsOwnPosition) {
    KxGraphicList inner;
    auto* box = new KxBoxGraphic(1, KxPosition(1, 1), KxSize(3, 3), pen.get(), nullptr);
    inner.Append(KxNumKey(1), box);
    KxCompoundGraphic compound(9, KxPosition(6, 4), KxSize(8, 8), &inner);
    EXPECT_EQ(compound.Draw(&device()), 1);
    // The box at 1,1 is moved by the compound's 6,4 to 7,5 and is three pixels wide, so it covers
    // columns 7 to 9 from row 5 on.
    EXPECT_EQ(Drawn()[5], ".......###......");
    EXPECT_EQ(Drawn()[6], ".......#.#......");
    EXPECT_EQ(box->GetPos(), KxPosition(1, 1)) << "the inner graphic keeps its own position";
    EXPECT_EQ(compound.UnDraw(&device()), 1);
    EXPECT_TRUE(Blank());
    // SetList hands back the list it replaces. A compound left without a list returns 0 from both
    // Draw and UnDraw.
    EXPECT_EQ(compound.SetList(nullptr), &inner);
    EXPECT_EQ(compound.Draw(&device()), 0);
    EXPECT_EQ(compound.UnDraw(&device()), 0);
}

// A graphic that notes its destruction.
class Noted : public KxGraphicObject {
public:
    // In the initializer the outer name is the member and the inner one the parameter. The counter
    // is held by reference, so it must outlive the graphic.
    explicit Noted(int& destroyed) : destroyed(destroyed) {}
    ~Noted() override { ++destroyed; }
    int& destroyed;
};

TEST_F(ListTest, TheListDestroysTheGraphicsItRemovesWhateverItsFlags) {
    int destroyed = 0;
    {
        KxGraphicList list;
        list.AddFlags(KX_LIST_KEEP_ITEMS);
        list.Append(KxNumKey(1), new Noted(destroyed));
        list.Append(KxNumKey(2), new Noted(destroyed));
        list.Append(KxNumKey(3), new Noted(destroyed));
        EXPECT_EQ(list.Delete(KxNumKey(2)), 1);
        EXPECT_EQ(destroyed, 1);
        // Delete took one of the three graphics, so clearing the other two brings the count to 3.
        // The fourth is added afterwards and left for the list's destructor.
        list.Clear(0);
        EXPECT_EQ(destroyed, 3);
        list.Append(KxNumKey(4), new Noted(destroyed));
    }
    EXPECT_EQ(destroyed, 4);
}

TEST_F(ListTest, TheBaseGraphicDrawsItsTypeName) {
    KxGraphicObject graphic(KX_TYPE_GRAPHICOBJECT, 1, KxPosition(0, 0), KxSize(16, 12));
    EXPECT_NE(graphic.Draw(&device()), 0);
    EXPECT_FALSE(Blank());
    EXPECT_EQ(graphic.UnDraw(&device()), 1);
}

} // namespace
