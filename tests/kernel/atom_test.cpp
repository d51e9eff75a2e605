// Global and local atoms: numbering, use counts, integer atoms and names; window properties named by them.
#include "session_fixture.h"

#include <windows.h>

#include <string>

namespace {

using kxtest::SessionTest;

// Checks atoms and the window properties named by them. A table of function pointers runs the
// common rules over the global and the local calls alike; later tests cover name length, number
// reuse and the separate table of each data segment. A string atom lives as long as its uses:
// adding the same name again counts one more, deleting takes one away, and the last deletion frees
// the number. A property set by name holds one use of a global atom, which removing the property
// or destroying the window gives back.
struct AtomCalls {
    const char* label;
    ATOM (*add)(LPCSTR);
    ATOM (*find)(LPCSTR);
    ATOM (*remove)(ATOM);
    UINT (*name)(ATOM, LPSTR, int);
};

const AtomCalls atom_calls[] = {
    {"global", &GlobalAddAtom, &GlobalFindAtom, &GlobalDeleteAtom, &GlobalGetAtomName},
    {"local", &AddAtom, &FindAtom, &DeleteAtom, &GetAtomName},
};

std::string name_of(const AtomCalls& calls, ATOM atom) {
    // 300 bytes hold the longest name of 255 characters with its terminator. The result is built
    // from the returned length, so the filler text is not taken for a name when the call fails.
    char buffer[300] = "untouched";
    UINT length = calls.name(atom, buffer, sizeof buffer);
    return length ? std::string(buffer, length) : std::string();
}

TEST_F(SessionTest, StringAtomsAreCountedAndNamedWithoutRegardToCase) {
    for (const AtomCalls& calls : atom_calls) {
        SCOPED_TRACE(calls.label);
        const ATOM atom = calls.add("Quorant");
        EXPECT_GE(atom, MAXINTATOM);
        // The name now has two uses, which is why it survives the first deletion below and goes
        // with the second.
        EXPECT_EQ(calls.add("QUORANT"), atom) << "the same name, one more use";
        EXPECT_EQ(calls.find("quorant"), atom);
        EXPECT_EQ(name_of(calls, atom), "Quorant") << "the first spelling is kept";
        const ATOM other = calls.add("Tethra");
        EXPECT_NE(other, atom);

        // Deletion reports success as 0 and failure by handing the atom back.
        EXPECT_EQ(calls.remove(atom), 0);
        EXPECT_EQ(calls.find("Quorant"), atom) << "one use is left";
        EXPECT_EQ(calls.remove(atom), 0);
        EXPECT_EQ(calls.find("Quorant"), 0);
        EXPECT_EQ(calls.remove(atom), atom) << "a deleted atom cannot be deleted again";
        EXPECT_EQ(name_of(calls, atom), "");
        EXPECT_EQ(calls.remove(other), 0);
    }
}

TEST_F(SessionTest, IntegerAtomsNeedNoTableAndNamesOutOfRangeMakeNone) {
    struct Case {
        LPCSTR name;
        ATOM atom;
    };
    // Numbers from 1 to 0xBFFF, which is 49151, are integer atoms, written as "#n" or passed in
    // the pointer itself. Zero, 49152 and a number too large for 32 bits all give 0, as does the
    // empty name.
    const Case cases[] = {
        {"#1", 1},     {"#49151", 0xBFFF},  {MAKEINTATOM(42), 42}, {"#0", 0},
        {"#49152", 0}, {"#99999999999", 0}, {MAKEINTATOM(0), 0},   {"", 0},
    };
    for (const AtomCalls& calls : atom_calls) {
        SCOPED_TRACE(calls.label);
        for (const Case& c : cases) {
            EXPECT_EQ(calls.add(c.name), c.atom);
            EXPECT_EQ(calls.find(c.name), c.atom);
        }
        // Deleting an integer atom succeeds but changes nothing, so the lookup that follows still
        // finds 42.
        EXPECT_EQ(calls.remove(42), 0) << "integer atoms are never counted";
        EXPECT_EQ(calls.find(MAKEINTATOM(42)), 42);
        EXPECT_EQ(name_of(calls, 42), "#42");
        EXPECT_GE(calls.add("#12a"), MAXINTATOM) << "not a number: a string atom";
    }
}

TEST_F(SessionTest, AtomNamesHoldAtMost255CharactersAndAreCutToTheBuffer) {
    const std::string longest(255, 'x');
    const ATOM atom = GlobalAddAtom(longest.c_str());
    ASSERT_NE(atom, 0);
    EXPECT_EQ(GlobalAddAtom((longest + "x").c_str()), 0);
    char small[4] = "abc";
    // Four bytes take three characters and the terminator; the returned length does not count the
    // terminator.
    EXPECT_EQ(GlobalGetAtomName(atom, small, sizeof small), 3u);
    EXPECT_STREQ(small, "xxx");
    EXPECT_EQ(GlobalGetAtomName(atom, small, 0), 0u);
}

TEST_F(SessionTest, FreedAtomNumbersAreReusedAndTablesAreSeparate) {
    const ATOM first = GlobalAddAtom("first");
    const ATOM second = GlobalAddAtom("second");
    // The exact numbers hold only while the global table has no string atoms when the test begins.
    EXPECT_EQ(first, MAXINTATOM) << "string atoms are numbered from 0xC000";
    EXPECT_EQ(second, MAXINTATOM + 1);
    GlobalDeleteAtom(first);
    // The freed 0xC000 is given out again before the numbering goes on past the second atom.
    EXPECT_EQ(GlobalAddAtom("third"), first);

    EXPECT_EQ(FindAtom("second"), 0) << "the local table is another";
    EXPECT_TRUE(InitAtomTable(37));
    EXPECT_FALSE(InitAtomTable(0));
    const ATOM local = AddAtom("local");
    const WORD own = GetCurrentDataSegment();
    HINSTANCE library = LoadLibrary("USER");
    // Handles below 32 are error codes, and the value is about to be used as a data segment.
    ASSERT_GE(library.value(), 32);
    SetCurrentDataSegment(library.value());
    EXPECT_EQ(FindAtom("local"), 0) << "each data segment has its own table";
    // The segment must be switched back before the next lookup, because the local calls use the
    // table of whichever segment is current.
    SetCurrentDataSegment(own);
    EXPECT_EQ(FindAtom("local"), local);
    FreeLibrary(library);
}

class PropertyTest : public SessionTest {
protected:
    // Each property test gets a window of its own, and a failed registration or creation stops the
    // setup before the window is used.
    void SetUp() override {
        SessionTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.hInstance = session().host_instance();
        wc.lpszClassName = "Holder";
        ASSERT_TRUE(RegisterClass(&wc));
        window =
            CreateWindow("Holder", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), wc.hInstance, nullptr);
        ASSERT_TRUE(window);
    }
    HWND window;
};

TEST_F(PropertyTest, ANameAndItsAtomReachTheSameProperty) {
    ASSERT_TRUE(SetProp(window, "Tag", HANDLE(0x1234)));
    const ATOM tag = GlobalFindAtom("Tag");
    ASSERT_NE(tag, 0) << "setting by name adds the name";
    EXPECT_EQ(GetProp(window, MAKEINTATOM(tag)), HANDLE(0x1234));
    EXPECT_EQ(GetProp(window, "TAG"), HANDLE(0x1234));
    // Setting through the atom and then through the name replaces one value twice. The use count
    // stays at one, so the single removal below is enough to free the name.
    EXPECT_TRUE(SetProp(window, MAKEINTATOM(tag), HANDLE(0x5678)));
    EXPECT_TRUE(SetProp(window, "tag", HANDLE(0x9ABC))) << "the same property again: still one use";
    EXPECT_EQ(GetProp(window, "Tag"), HANDLE(0x9ABC));
    EXPECT_EQ(GetProp(window, "Other"), HANDLE()) << "a name never added names nothing";
    EXPECT_EQ(RemoveProp(window, "Tag"), HANDLE(0x9ABC));
    EXPECT_EQ(GlobalFindAtom("Tag"), 0) << "removing it gave its use back";

    EXPECT_TRUE(SetProp(window, MAKEINTATOM(7), HANDLE(1)));
    // The text "#7" and the integer atom 7 name the same property.
    EXPECT_EQ(GetProp(window, "#7"), HANDLE(1));
    EXPECT_EQ(RemoveProp(window, MAKEINTATOM(7)), HANDLE(1));
    EXPECT_EQ(GetProp(window, MAKEINTATOM(7)), HANDLE());
}

TEST_F(PropertyTest, AWindowDestroyedWithItsPropertiesGivesTheirUsesBack) {
    const ATOM kept = GlobalAddAtom("Kept");
    // Two uses of this name now exist, the caller's and the property's; destroying the window
    // returns one, and the last line deletes the other.
    ASSERT_TRUE(SetProp(window, "Kept", HANDLE(1)));
    ASSERT_TRUE(SetProp(window, "Left", HANDLE(2)));
    DestroyWindow(window);
    EXPECT_EQ(GlobalFindAtom("Left"), 0);
    EXPECT_EQ(GlobalFindAtom("Kept"), kept) << "the caller's own use stays";
    EXPECT_EQ(GlobalDeleteAtom(kept), 0);
}

} // namespace
