// Change notification: dependent data telling a window and other data objects about its changes,
// the order and end of a walk, and updaters registered and removed while they are told.
#include "application_fixture.h"
#include "stream_bytes.h"

#include <kxextra.h>
#include <kxhost_input.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using NotificationTest = kxtest::ApplicationTest;

// A main window that draws nothing and counts its paint calls, so a test can tell how often a
// change repainted it.
class PaintCounter : public KxMainWindow {
public:
    using KxMainWindow::KxMainWindow;
    LONG Paint(KxEvent*) override {
        ++paints;
        return 0;
    }
    int paints = 0;
};

// Dependent data over a string that copies the text of the data that tells it about a change.
class MirrorData : public KxDependentData {
public:
    // The wrapper takes over the new string. With KX_DATA_NOTIFY set, a change to this object
    // walks `list`, which the caller owns and must keep alive as long as this object.
    MirrorData(const char* text, KxUpdaterList* list)
        : KxDependentData(new KxString(text, 0), KX_DATA_NOTIFY, list) {}

    // Copies the text of `source`, which must be dependent data because the cast is unchecked. The
    // SetData call here tells this object's own updaters in turn, so a change travels from mirror
    // to mirror. The answer is true only for KX_UPD_CHANGE.
    int DataUpdated(KxObject* source, unsigned short code, KxObject*) override {
        // This object is in the middle of its own walk, so the news has come round in a cycle.
        // Answering 1 lets the teller's walk go on, where 0 would stop it, and `told` stays
        // unchanged.
        if (wFlags & KX_DATA_NOTIFYING)
            return 1;
        ++told;
        char text[64] = {};
        // The length counts the terminator, 4 for "two", so SetData gets a complete text. The text
        // must fit in 64 bytes with it.
        const auto len = static_cast<KxDependentData*>(source)->GetData(text, sizeof text, KX_FMT_TEXT);
        SetData(text, len, KX_FMT_TEXT);
        return code == KX_UPD_CHANGE;
    }

    // Needs a text to be present, since a string cannot be built from a null pointer.
    std::string Text() { return static_cast<const char*>(GetDataPtr(KX_FMT_TEXT)); }
    int told = 0;
};

// An updater of its own target that notes each notification in a shared log, runs what the test
// gives it while it is told, and answers as the test says.
class LogUpdater : public KxUpdater {
public:
    // Without a target the updater uses its own object, so several of them can stand in one list,
    // which takes one updater per target.
    LogUpdater(std::string name, std::vector<std::string>& log, std::function<void()> during = {},
               int answer = 1, KxObject* target = nullptr)
        : KxUpdater(KX_TYPE_UPDATER, target ? target : &ownTarget), name(std::move(name)), log(log),
          during(std::move(during)), answer(answer) {}

    // What `during` writes to the log comes before this updater's own entry. The members are still
    // read after the hook, so the list must keep a removed updater alive until this call returns.
    int DataUpdated(KxObject*, unsigned short code, KxObject*) override {
        if (during)
            during();
        log.push_back(name + ":" + std::to_string(code)); // after `during`, which may remove this updater
        return answer;
    }

    KxObject ownTarget;
    std::string name;
    // Held by reference, so the log must outlive the updater.
    std::vector<std::string>& log;
    std::function<void()> during;
    // What DataUpdated returns: 0 ends the walk, 1 lets it go on.
    int answer;
};

TEST_F(NotificationTest, AChangeRepaintsTheWindowAndReachesTheMirrorButNotBackAgain) {
    PaintCounter window(&app());
    ASSERT_TRUE(window.Create("Data"));
    // Lets the painting caused by the creation happen first, so that only later paints are
    // counted.
    kxhost::settle();
    const int paints = window.paints;

    KxUpdaterList sourceList;
    KxUpdaterList mirrorList;
    MirrorData source("one", &sourceList);
    MirrorData mirror("", &mirrorList);
    ASSERT_TRUE(sourceList.InsertUpdater(new KxWindowUpdater(&window), 1));
    ASSERT_TRUE(sourceList.InsertUpdater(new KxDataUpdater(&mirror), 1));
    // The mirror tells the source in turn: the cycle ends at the source, which is still notifying.
    ASSERT_TRUE(mirrorList.InsertUpdater(new KxDataUpdater(&source), 1));

    // The source walks its list: the window is told, then the mirror, which copies "two" and tells
    // the source. The source is still notifying and returns before counting, hence told is 1 for
    // the mirror and 0 for the source.
    EXPECT_EQ(source.SetData("two", 4, KX_FMT_TEXT), 4u);
    EXPECT_EQ(mirror.Text(), "two");
    EXPECT_EQ(mirror.told, 1);
    EXPECT_EQ(source.told, 0);
    EXPECT_TRUE(mirror.IsModified());
    // If the flag stayed set after the walk, later news would be mistaken for a cycle and ignored.
    EXPECT_FALSE(source.HasFlags(KX_DATA_NOTIFYING));
    // The repaint is counted only after the window has had its turn, and the change causes exactly
    // one.
    kxhost::settle();
    EXPECT_EQ(window.paints, paints + 1);

    // Updaters are found by their target. This one goes before the window is destroyed, so no
    // later change is sent to it.
    sourceList.DeleteUpdater(&window);
    window.Destroy();
}

TEST_F(NotificationTest, ClearTellsTheUpdatersWhileTheDataIsStillThere) {
    KxUpdaterList list;
    KxDependentData data(new KxString("abc", 0), KX_DATA_NOTIFY, &list);
    std::vector<std::string> log;
    list.InsertUpdater(
        new LogUpdater("len", log, [&] { log.push_back(std::to_string(data.GetLen(KX_FMT_TEXT))); }), 1);

    EXPECT_EQ(data.Clear(1), 1);
    // The hook still sees the length 4, "abc" with its terminator. Clear announces itself with
    // code 6, and the string is gone only afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"4", "len:6"}));
    EXPECT_EQ(static_cast<KxString*>(data.GetObject())->GetString(), nullptr);
}

TEST_F(NotificationTest, WithoutTheNotifyFlagChangesAreSilentButStillModify) {
    KxUpdaterList list;
    KxDependentData data(new KxString("abc", 0), 0, &list);
    std::vector<std::string> log;
    list.InsertUpdater(new LogUpdater("a", log), 1);

    EXPECT_EQ(data.SetData("xy", 3, KX_FMT_TEXT), 3u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(data.HasFlags(KX_DATA_MODIFIED));
    EXPECT_TRUE(data.GetObject()->HasFlags(KX_DATA_MODIFIED));
    // Clears the flag in the wrapper and in its object. Clearing one alone would not do, since
    // IsModified looks at both.
    data.SetModified(0);
    EXPECT_FALSE(data.IsModified());
    data.GetObject()->AddFlags(KX_DATA_MODIFIED);
    EXPECT_TRUE(data.IsModified()) << "the object's flag counts too";
}

TEST_F(NotificationTest, TheWalkStopsAtTheFirstUpdaterThatFails) {
    KxUpdaterList list;
    KxDependentData data(new KxString("abc", 0), KX_DATA_NOTIFY, &list);
    std::vector<std::string> log;
    list.InsertUpdater(new LogUpdater("first", log), 1);
    list.InsertUpdater(new LogUpdater("second", log, {}, 0), 1);
    list.InsertUpdater(new LogUpdater("third", log), 1);

    // The second updater answers 0, so the third is not told and the walk itself returns 0.
    EXPECT_EQ(data.UpdateDependents(KX_UPD_CHANGE, nullptr), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first:4", "second:4"}));
    // With no list there is nobody who could fail, so the result is 1.
    EXPECT_EQ(KxDependentData(nullptr, 0, nullptr).UpdateDependents(KX_UPD_CHANGE, nullptr), 1);
}

TEST_F(NotificationTest, OneUpdaterPerTarget) {
    KxUpdaterList list;
    std::vector<std::string> log;
    auto* first = new LogUpdater("first", log);
    ASSERT_EQ(list.InsertUpdater(first, 1), 1);
    LogUpdater again("again", log, {}, 1, first->GetTarget());
    // The target is already in the list, so the call answers 1 without taking the updater. That
    // matters here because `again` lives on the stack and the list must not keep it.
    EXPECT_EQ(list.InsertUpdater(&again, 0), 1);
    EXPECT_EQ(list.GetCnt(), 1);
    EXPECT_EQ(list.DeleteUpdater(&again), 0) << "no updater has the updater itself as target";
    EXPECT_EQ(list.DeleteUpdater(first->GetTarget()), 1);
    EXPECT_EQ(list.GetCnt(), 0);
}

TEST_F(NotificationTest, UpdatersRegisteredAndRemovedWhileTheyAreTold) {
    KxUpdaterList list;
    KxDependentData data(new KxString("abc", 0), KX_DATA_NOTIFY, &list);
    std::vector<std::string> log;
    // The targets live outside the updaters, so a hook can name the target of an updater it does
    // not hold.
    KxObject targets[4];
    // The first removes itself, the second removes the third, the fourth registers a fifth.
    list.InsertUpdater(new LogUpdater(
                           "1", log, [&] { list.DeleteUpdater(&targets[0]); }, 1, &targets[0]),
                       1);
    list.InsertUpdater(new LogUpdater(
                           "2", log, [&] { list.DeleteUpdater(&targets[2]); }, 1, &targets[1]),
                       1);
    list.InsertUpdater(new LogUpdater("3", log, {}, 1, &targets[2]), 1);
    const auto registerFifth = [&] {
        // During the first walk 2 and 4 are left when 4 is told, so the count is 2 and the fifth
        // goes in. In the second walk the count is 3, which keeps it from being added again.
        if (list.GetCnt() == 2)
            list.InsertUpdater(new LogUpdater("5", log), 0);
    };
    list.InsertUpdater(new LogUpdater("4", log, registerFifth, 1, &targets[3]), 1);

    // Removing 1 during its own turn does not skip 2, and 3 is removed before the walk gets to it.
    // The fifth lands in front of 4, which the walk has already reached, so it is first told in
    // the second walk.
    EXPECT_EQ(data.UpdateDependents(KX_UPD_CHANGE, nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"1:4", "2:4", "4:4"}));
    log.clear();
    EXPECT_EQ(data.UpdateDependents(KX_UPD_DELETE, nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"2:5", "5:5", "4:5"})) << "inserted before the entry being told";
}

TEST_F(NotificationTest, CopiesAndAssignmentTakeDataButTellNobody) {
    KxUpdaterList list;
    std::vector<std::string> log;
    list.InsertUpdater(new LogUpdater("a", log), 1);
    KxDependentData source(new KxString("text", 0), KX_DATA_NOTIFY, &list);

    // The copy has an object of its own but shares the updater list.
    KxDependentData copy(source);
    EXPECT_NE(copy.GetObject(), source.GetObject());
    EXPECT_EQ(copy.GetUpdaterList(), &list);
    EXPECT_STREQ(static_cast<const char*>(copy.GetDataPtr(KX_FMT_TEXT)), "text");

    KxDependentData sameKind(new KxString("old", 0), 0, nullptr);
    KxRenderableData* kept = sameKind.GetObject();
    // Assignment takes the text, the list and the flags, and keeps the existing object because
    // both hold strings.
    sameKind = source;
    EXPECT_EQ(sameKind.GetObject(), kept) << "an object of the same kind takes the data";
    EXPECT_STREQ(static_cast<const char*>(sameKind.GetDataPtr(KX_FMT_TEXT)), "text");
    EXPECT_EQ(sameKind.GetUpdaterList(), &list);
    EXPECT_EQ(sameKind.GetFlags(), source.GetFlags());

    KxDependentData otherKind(new KxInteger(5), 0, nullptr);
    // An integer cannot take a string's data, so the object itself is replaced by one of the
    // source's kind.
    otherKind = source;
    EXPECT_EQ(otherKind.GetObject()->GetType(), KX_TYPE_STRING);

    otherKind = KxDependentData(nullptr, 0, nullptr);
    EXPECT_EQ(otherKind.GetObject(), nullptr);
    // The list was shared and the notify flag copied along the way, and still no copy or
    // assignment started a walk.
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationTest, AWrapperDestroysItsObjectUnlessItIsNotOwned) {
    KxString text("kept", 0);
    {
        KxDependentData borrowed(&text, KX_DATA_NOT_OWNED, nullptr);
        // An object that is not owned is handed back and not destroyed. The second call returns
        // null because the wrapper was empty by then.
        EXPECT_EQ(borrowed.SetObject(nullptr), &text);
        // Put back so that the wrapper's destructor has an object to leave alone. The text is on
        // the stack and must survive it.
        EXPECT_EQ(borrowed.SetObject(&text), nullptr);
    }
    EXPECT_TRUE(text.IsValid());
    EXPECT_STREQ(text.GetString(), "kept");
}

TEST_F(NotificationTest, PersistenceIsTheObjectsOwnRecordBareWhenRaw) {
    KxDependentData raw(new KxString("abc", 0), KX_DATA_RAW, nullptr);
    // The raw record is only the text and its terminator, without leading bytes or a length. The
    // flag given to the wrapper reaches the object, as the next check shows.
    EXPECT_EQ(kxtest::Saved(raw), (kxtest::Bytes{'a', 'b', 'c', 0}));
    EXPECT_TRUE(raw.GetObject()->HasFlags(KX_DATA_RAW));

    KxDependentData empty(nullptr, 0, nullptr);
    auto file = kxtest::StreamFile();
    // With no object there is nothing to write or fill, so both calls report failure with 0.
    // Display still shows a box.
    EXPECT_EQ(empty.Save(file.get()), 0);
    EXPECT_EQ(empty.Load(file.get()), 0);
    empty.Display("x: ");
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{"151", "x: (no data)"}));
}

} // namespace
