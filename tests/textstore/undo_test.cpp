// The undo history: merging of typing, overtyping and deleting at one place, the ring's depth, and
// random runs of edits undone and redone over a text until the oldest steps are gone.
#include "session_fixture.h"

#include <kx/extra/edit/kxtext.h>
#include <kx/extra/edit/kxtxtundo.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using UndoTest = kxtest::CoreTest;

// The string is sized without room for the NUL that GetText adds; that one lands on the string's
// own terminator.
std::string Contents(KxText& text) {
    std::string contents(text.GetLen(KX_FMT_DEFAULT), '\0');
    text.GetText(contents.data(), 0, static_cast<std::uint32_t>(contents.size()));
    return contents;
}

// A text edited as the editor does it: every change is made and recorded.
class Editor {
public:
    // The ring needs one place more than the steps to be undone: with 3 places two changes can be
    // taken back.
    explicit Editor(unsigned short steps) : undo(steps) {}

    // The undo list never touches the text. Each editing method changes the text itself and then
    // tells the list what it did, and both must describe the same change or a later undo spoils
    // the text.
    void Type(std::uint32_t at, const std::string& s) {
        text.SetText(s.data(), at, Len(s), 1);
        Recorded(undo.RecordInsert(at, s.data(), Len(s)));
    }
    // Over existing text only.
    void Overtype(std::uint32_t at, const std::string& s) {
        // The old characters have to be read before they are overwritten. Both strings are
        // recorded with one length, so the range must lie wholly inside the text.
        const std::string removed = Read(at, Len(s));
        text.SetText(s.data(), at, Len(s), 0);
        Recorded(undo.RecordOvertype(at, removed.data(), s.data(), Len(s)));
    }
    // The count may run past the end: deleting 2 at offset 5 of "abcdef" removes only "f". The
    // record therefore takes the length of what was read, not the count asked for.
    void Delete(std::uint32_t at, std::uint32_t n) {
        const std::string removed = Read(at, n);
        text.DeleteText(at, n);
        Recorded(undo.RecordDelete(at, removed.data(), Len(removed)));
    }
    // The caret stands behind the characters to go, so Backspace(6, 1) removes offset 5 and
    // records 5. The caret must be at least n, as the unsigned difference would wrap below zero.
    void Backspace(std::uint32_t caret, std::uint32_t n) {
        const std::string removed = Read(caret - n, n);
        text.DeleteText(caret - n, n);
        Recorded(undo.RecordBackspace(caret - n, removed.data(), n));
    }
    // Deletes and then inserts at one offset, recorded as a single step. With n at 0 it is a plain
    // insertion that still counts as a replacement.
    void Replace(std::uint32_t at, std::uint32_t n, const std::string& s) {
        const std::string removed = Read(at, n);
        text.DeleteText(at, n);
        text.SetText(s.data(), at, Len(s), 1);
        Recorded(undo.RecordReplace(at, removed.data(), n, s.data(), Len(s)));
    }

    // The list only moves its position and hands out the step; the change to the text is made
    // here, by taking the inserted characters out and putting the removed ones back. A null step
    // means there is nothing left to undo.
    bool Undo() {
        const KxTextUndoStep* step = undo.Undo();
        if (!step)
            return false;
        Apply(step->dwOffset, step->oInserted, step->oRemoved, step->wKind == KX_UNDO_OVERTYPE);
        return true;
    }
    // The same as Undo with the two buffers exchanged.
    bool Redo() {
        const KxTextUndoStep* step = undo.Redo();
        if (!step)
            return false;
        Apply(step->dwOffset, step->oRemoved, step->oInserted, step->wKind == KX_UNDO_OVERTYPE);
        return true;
    }

    std::string Text() { return Contents(text); }

    KxText text;
    KxTextUndoList undo;
    // Counts the recorded edits, so that a test can tell whether a run of edits did anything at
    // all.
    int records = 0;

private:
    void Recorded(int result) {
        EXPECT_EQ(result, 1);
        ++records;
    }
    static std::uint32_t Len(const std::string& s) { return static_cast<std::uint32_t>(s.size()); }
    std::string Read(std::uint32_t at, std::uint32_t n) {
        // One character more than asked for, to hold the terminator; the resize then cuts the
        // string to what was really copied, which is less near the end of the text.
        std::string s(n + 1, '\0');
        s.resize(text.GetText(s.data(), at, n));
        return s;
    }
    // Takes `out` away at the offset and puts `in` there.
    void Apply(std::uint32_t at, const KxTextUndoBuffer& out, const KxTextUndoBuffer& in, bool overtype) {
        // Overtyping keeps the length, so the other characters are simply written over the range.
        if (overtype) {
            text.SetText(in.GetText(), at, in.dwLen, 0);
            return;
        }
        // The deletion comes first: after an insertion at the same offset it would hit the new
        // characters instead. Either buffer may be empty, as when plain typing is undone.
        text.DeleteText(at, out.dwLen);
        text.SetText(in.GetText(), at, in.dwLen, 1);
    }
};

TEST_F(UndoTest, TypingAtOnePlaceIsOneStepUntilTheCaretMoves) {
    Editor editor(10);
    // Each insertion begins where the one before ended, at 0, 1 and 2, so all three become one
    // step and a single undo empties the text.
    editor.Type(0, "a");
    editor.Type(1, "b");
    editor.Type(2, "c");
    EXPECT_TRUE(editor.undo.CanUndo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), "");
    EXPECT_FALSE(editor.undo.CanUndo());

    Editor moved(10);
    moved.Type(0, "a");
    moved.Type(1, "b");
    // Without this the "c" at offset 2 would join the step of "ab".
    moved.undo.BreakMerge();
    moved.Type(2, "c");
    EXPECT_TRUE(moved.Undo());
    EXPECT_EQ(moved.Text(), "ab");
    EXPECT_TRUE(moved.Undo());
    EXPECT_EQ(moved.Text(), "");

    Editor elsewhere(10);
    elsewhere.Type(0, "ab");
    elsewhere.Type(0, "c"); // not where typing left off
    EXPECT_TRUE(elsewhere.Undo());
    EXPECT_EQ(elsewhere.Text(), "ab");
}

TEST_F(UndoTest, RunsOfDeletingMergeWithTheirTextInTextOrder) {
    Editor editor(10);
    editor.Type(0, "abcdef");
    editor.undo.BreakMerge();
    // The three calls remove "f", "e" and "d" in that order. Each is put in front of the earlier
    // ones and the offset moves down with it, which gives "def" at 3.
    editor.Backspace(6, 1);
    editor.Backspace(5, 1);
    editor.Backspace(4, 1);
    editor.undo.BreakMerge();
    // The list is asked directly here, so the text stays as it is and only the merged step is
    // looked at.
    const KxTextUndoStep* step = editor.undo.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->wKind, KX_UNDO_BACKSPACE);
    EXPECT_EQ(step->dwOffset, 3u);
    EXPECT_STREQ(step->oRemoved.GetText(), "def");
    EXPECT_EQ(editor.undo.Redo(), step);

    Editor forward(10);
    forward.Type(0, "abcdef");
    forward.undo.BreakMerge();
    // Forward deletions merge when the offset stays the same: "b" goes first, then "cd" has moved
    // up to offset 1.
    forward.Delete(1, 1);
    forward.Delete(1, 2);
    EXPECT_EQ(forward.Text(), "aef");
    EXPECT_TRUE(forward.Undo());
    EXPECT_EQ(forward.Text(), "abcdef");

    Editor over(10);
    over.Type(0, "abcdef");
    over.undo.BreakMerge();
    over.Overtype(1, "X");
    over.Overtype(2, "YZ");
    EXPECT_EQ(over.Text(), "aXYZef");
    EXPECT_TRUE(over.Undo());
    EXPECT_EQ(over.Text(), "abcdef");

    Editor replaced(10);
    replaced.Type(0, "abcdef");
    replaced.Replace(1, 2, "XYZ");
    // Offset 4 is just where "XYZ" ended (1 + 3), the place where typing would have merged; two
    // undos are needed all the same.
    replaced.Replace(4, 0, "!"); // a replacement never merges
    EXPECT_EQ(replaced.Text(), "aXYZ!def");
    EXPECT_TRUE(replaced.Undo());
    EXPECT_TRUE(replaced.Undo());
    EXPECT_EQ(replaced.Text(), "abcdef");
}

TEST_F(UndoTest, ARingOfThreeStepsUndoesTheLastTwoChanges) {
    Editor editor(3);
    for (int n = 0; n < 5; ++n) {
        // The letters adjoin, so without the break they would merge into one step and the ring
        // would never fill.
        editor.undo.BreakMerge();
        editor.Type(static_cast<std::uint32_t>(n), std::string(1, static_cast<char>('a' + n)));
    }
    EXPECT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(editor.Text(), "abc");
}

TEST_F(UndoTest, ANewChangeEndsTheRedos) {
    Editor editor(10);
    editor.Type(0, "ab");
    editor.undo.BreakMerge();
    editor.Type(2, "cd");
    EXPECT_FALSE(editor.undo.CanRedo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.undo.CanRedo());
    // Offset 2 is also where the step of "ab" ends, yet after an undo the new typing does not
    // merge into it. The undone "cd" is dropped.
    editor.Type(2, "x");
    EXPECT_FALSE(editor.undo.CanRedo());
    EXPECT_FALSE(editor.Redo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), "ab") << "the change after the undo is a step of its own";
}

TEST_F(UndoTest, ClearForgetsEverything) {
    Editor editor(4);
    editor.Type(0, "abc");
    editor.undo.BreakMerge();
    editor.Delete(0, 1);
    editor.Undo();
    // The ring keeps its four places and the text stays "abc"; only the history goes, so the next
    // undo can take back no more than the "d".
    editor.undo.Clear(0);
    EXPECT_FALSE(editor.undo.CanUndo());
    EXPECT_FALSE(editor.undo.CanRedo());
    EXPECT_EQ(editor.undo.GetCnt(), 4);
    editor.Type(3, "d");
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), "abc");
}

TEST_F(UndoTest, LongTextsGoToFarBuffers) {
    Editor editor(3);
    // Forty insertions of 1000 characters merge into one step of 40000. With the deletion that
    // makes two steps, as many as a ring of three can undo.
    const std::string big(40000, 'q');
    for (std::uint32_t at = 0; at < big.size(); at += 1000)
        editor.Type(at, big.substr(at, 1000));
    editor.undo.BreakMerge();
    editor.Delete(0, 40000);
    EXPECT_EQ(editor.Text(), "");
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), big);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), "");
}

TEST_F(UndoTest, AnEmptyRingReportsAnInternalError) {
    // The answer is queued beforehand because the assertion's message box comes up during the
    // calls below.
    session().queue_message_box_answers({IDNO});
    KxTextUndoList undo(0);
    EXPECT_EQ(undo.RecordInsert(0, "a", 1), 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.Undo(), nullptr);
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes()[0].second.find("Assertion failure"), std::string::npos) << boxes()[0].second;
}

// Random runs of typing, deleting, overtyping and replacing at random places, a snapshot after each
// run; then undone back to the ring's depth and redone to the end, and undone part way once more
// before a new change.
TEST_F(UndoTest, RandomRunsUndoAndRedoToTheRingsDepth) {
    // Fixed seeds repeat the same edits on every run with the same standard library, and the trace
    // names the seed of a failure.
    for (unsigned seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto upto = [&](std::uint32_t most) {
            return std::uniform_int_distribution<std::uint32_t>(0, most)(random);
        };
        const unsigned short depth = static_cast<unsigned short>(4 + upto(12));
        Editor editor(depth);
        // The first snapshot is the empty text; after that, entry k is the text after k steps.
        std::vector<std::string> snapshots{editor.Text()};
        const int runs = static_cast<int>(upto(30));
        for (int run = 0; run < runs; ++run) {
            editor.undo.BreakMerge(); // the caret moves between runs
            const auto len = static_cast<std::uint32_t>(editor.Text().size());
            const int records = editor.records;
            std::uint32_t at = upto(len);
            // The bounds are inclusive. An empty text only gets typing, as the other kinds need
            // characters to work on.
            switch (upto(len ? 4 : 0)) {
            case 0:
                for (std::uint32_t n = 1 + upto(4); n > 0; --n, ++at)
                    editor.Type(at, std::string(1, static_cast<char>('a' + upto(25))));
                break;
            case 1:
                // Overtyping never changes the length, so the length taken before the run remains
                // a valid bound.
                for (std::uint32_t n = 1 + upto(4); n > 0 && at < len; --n, ++at)
                    editor.Overtype(at, std::string(1, static_cast<char>('A' + upto(25))));
                break;
            case 2:
                // The offset stays in place so that the deletions merge, while the length is asked
                // for again each time because the text shrinks.
                for (std::uint32_t n = 1 + upto(3); n > 0 && at < editor.Text().size(); --n)
                    editor.Delete(at, 1 + upto(2));
                break;
            case 3:
                for (std::uint32_t n = 1 + upto(3); n > 0 && at > 0; --n, --at)
                    editor.Backspace(at, 1);
                break;
            default:
                // Called just once, as replacements don't merge and a second one would make two
                // steps of this run.
                editor.Replace(at, upto(len - at), "<" + std::to_string(upto(99)) + ">");
                break;
            }
            // The records are compared and not the texts: overtyping "A" with "A" is a step
            // although nothing looks different, while overtyping at the very end does nothing and
            // records nothing.
            if (editor.records > records) // each run that changed something is one step
                snapshots.push_back(editor.Text());
        }
        // With a depth of 4 and 10 recorded runs there are 11 snapshots, and min(10, 3) allows 3
        // undos, back to entry 7.
        const std::size_t undoable = std::min<std::size_t>(snapshots.size() - 1, depth - 1u);
        std::size_t undone = 0;
        while (editor.Undo()) {
            ++undone;
            // Checked before the lookup, as one undo too many could take the index below zero.
            ASSERT_LE(undone, undoable);
            ASSERT_EQ(editor.Text(), snapshots[snapshots.size() - 1 - undone]) << "undo " << undone;
        }
        EXPECT_EQ(undone, undoable);
        // Goes forward from the oldest text reached: after 3 undos of 10 steps the first redo must
        // give entry 8 and the third entry 10.
        for (std::size_t redone = 1; redone <= undone; ++redone) {
            ASSERT_TRUE(editor.Redo());
            ASSERT_EQ(editor.Text(), snapshots[snapshots.size() - 1 - undone + redone]) << "redo " << redone;
        }
        EXPECT_FALSE(editor.Redo());
        if (undone >= 2) {
            // Everything is redone at this point, so two undos lead to the third snapshot from the
            // end, which must also come back once the new typing is undone.
            ASSERT_TRUE(editor.Undo());
            ASSERT_TRUE(editor.Undo());
            editor.Type(0, "new");
            EXPECT_FALSE(editor.undo.CanRedo());
            ASSERT_TRUE(editor.Undo());
            EXPECT_EQ(editor.Text(), snapshots[snapshots.size() - 3]);
        }
    }
}

} // namespace
