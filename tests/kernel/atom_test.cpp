// Global atoms, and window properties named by them: names without regard to case, integer atoms,
// use counts, and the property calls taking either form of a name.
#include "session_fixture.h"

#include <windows.h>

#include <string>

namespace {

using kxtest::SessionTest;

std::string NameOf(ATOM atom) {
    char name[300];
    const UINT length = GlobalGetAtomName(atom, name, sizeof name);
    return std::string(name, length);
}

TEST_F(SessionTest, StringAtomsCountTheirUses) {
    const ATOM atom = GlobalAddAtom("Quorant Script");
    ASSERT_GE(atom, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtom("QUORANT script"), atom) << "one more use, case aside";
    EXPECT_EQ(GlobalFindAtom("quorant SCRIPT"), atom);
    EXPECT_EQ(NameOf(atom), "Quorant Script") << "the name as first added";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("Quorant Script"), atom) << "still used once";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("Quorant Script"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "gone: the delete fails";
    EXPECT_EQ(NameOf(atom), "");

    char cut[4];
    const ATOM again = GlobalAddAtom("abcdef");
    EXPECT_EQ(GlobalGetAtomName(again, cut, sizeof cut), 3u);
    EXPECT_STREQ(cut, "abc");
    GlobalDeleteAtom(again);
}

TEST_F(SessionTest, IntegerAtomsAndNamesThatAreNone) {
    struct Case {
        LPCSTR name;
        ATOM atom;
    };
    const std::string too_long(256, 'x');
    const Case cases[] = {
        {MAKEINTATOM(42), 42}, {"#42", 42}, {"#49151", 0xBFFF},    {MAKEINTATOM(0xC000), 0},
        {MAKEINTATOM(0), 0},   {"", 0},     {too_long.c_str(), 0}, {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalAddAtom(c.name), c.atom);
        EXPECT_EQ(GlobalFindAtom(c.name), c.atom);
    }
    EXPECT_EQ(NameOf(42), "#42");
    EXPECT_EQ(GlobalDeleteAtom(42), 0) << "integer atoms are never counted";
    EXPECT_EQ(GlobalFindAtom(MAKEINTATOM(42)), 42);
}

class PropertyTest : public SessionTest {
protected:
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
    EXPECT_TRUE(SetProp(window, MAKEINTATOM(tag), HANDLE(0x5678)));
    EXPECT_TRUE(SetProp(window, "tag", HANDLE(0x9ABC))) << "the same property again: still one use";
    EXPECT_EQ(GetProp(window, "Tag"), HANDLE(0x9ABC));
    EXPECT_EQ(GetProp(window, "Other"), HANDLE()) << "a name never added names nothing";
    EXPECT_EQ(RemoveProp(window, "Tag"), HANDLE(0x9ABC));
    EXPECT_EQ(GlobalFindAtom("Tag"), 0) << "removing it gave its use back";

    EXPECT_TRUE(SetProp(window, MAKEINTATOM(7), HANDLE(1)));
    EXPECT_EQ(GetProp(window, "#7"), HANDLE(1));
    EXPECT_EQ(RemoveProp(window, MAKEINTATOM(7)), HANDLE(1));
    EXPECT_EQ(GetProp(window, MAKEINTATOM(7)), HANDLE());
}

TEST_F(PropertyTest, AWindowDestroyedWithItsPropertiesGivesTheirUsesBack) {
    const ATOM kept = GlobalAddAtom("Kept");
    ASSERT_TRUE(SetProp(window, "Kept", HANDLE(1)));
    ASSERT_TRUE(SetProp(window, "Left", HANDLE(2)));
    DestroyWindow(window);
    EXPECT_EQ(GlobalFindAtom("Left"), 0);
    EXPECT_EQ(GlobalFindAtom("Kept"), kept) << "the caller's own use stays";
    EXPECT_EQ(GlobalDeleteAtom(kept), 0);
}

} // namespace
