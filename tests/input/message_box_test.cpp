// Message boxes as modal windows of the platform: drawn on the screen, answered by the keyboard
// and the mouse, or by the host's desk as before.
#include "golden.h"
#include "window_log.h"

namespace wintest {
namespace {

// Raises message boxes from a program's window and answers them from the host. The fixture's owner
// window turns WM_USER into a MessageBox call, with wParam as the style, so a test posts that
// message, lets the program run until it waits in the box, and then sends keys or clicks. The id
// of the chosen button lands in the shared static answer, which is 0 until the first box returns.
// Other tests take the answer from a handler or a queue, or call MessageBox straight from the
// host.
class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        kxhost::show_message_boxes(true);
        // The owner has to belong to a program, because a box raised by the host itself does not
        // wait but returns its default button.
        owner = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160}, "Owner");
        // A static outlives each test, so it is cleared here; 0 is no button's id and can stand
        // for "not answered".
        answer = 0;
        // The lambda captures nothing and reaches answer only because that member is static.
        answers[owner.value()] = [](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_USER)
                return std::nullopt;
            // The assignment runs only once the box has been answered, which is why a test can
            // read 0 as still waiting.
            answer = MessageBox(w, "Save the changes?", "Editor", wp);
            return 0;
        };
    }
    // The program shows a box and waits in it; the box is the active window.
    HWND show(UINT style) {
        // A posted message leaves the host free to go on; settling then lets the program take it
        // and open the box.
        PostMessage(owner, WM_USER, style, 0);
        kxhost::settle();
        HWND box = GetActiveWindow();
        EXPECT_NE(box, owner);
        return box;
    }
    // Where a box's buttons lie: centred in a row at its bottom, each 10 average characters
    // wide and 14/8 of a character high, 2 average characters from the bottom edge.
    POINT button_centre(HWND box, int index, int count) const {
        HDC hdc = GetDC(HWND());
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        ReleaseDC(HWND(), hdc);
        // With a font 8 wide and 16 high, a button is 80 by 28 and the gap 12.
        int w = tm.tmAveCharWidth * 10, h = tm.tmHeight * 14 / 8, gap = tm.tmAveCharWidth * 3 / 2;
        RECT client;
        GetClientRect(box, &client);
        int row = count * w + (count - 1) * gap;
        // In that font two buttons make a row of 172. In a client area 300 wide the row starts at
        // 64, so the centres lie at 104 and 196.
        POINT p{(client.right - row) / 2 + index * (w + gap) + w / 2,
                client.bottom - 2 * tm.tmAveCharWidth - h / 2};
        ClientToScreen(box, &p);
        return p;
    }
    HWND owner;
    static int answer;
};

int MessageBoxTest::answer;

TEST_F(MessageBoxTest, TheBoxIsAModalWindowOfItsOwnerUntilAnswered) {
    HWND box = show(MB_YESNO | MB_ICONQUESTION);
    char caption[16];
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Editor");
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner takes no input meanwhile";
    EXPECT_EQ(answer, 0) << "still waiting";
    kxhost::click_at(100, 100); // on the disabled owner: nothing
    EXPECT_EQ(answer, 0);
    kxhost::type_text("n");
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner) << "the activation goes back to the owner";
    ASSERT_EQ(session().message_boxes().size(), 1u);
    EXPECT_EQ(session().message_boxes()[0].answer, IDNO);
    EXPECT_EQ(session().message_boxes()[0].text, "Save the changes?");
}

struct KeyCase {
    const char* name;
    UINT style;
    std::vector<UINT> keys;
    int answer;
};

class MessageBoxKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeyTest, TheKeyboardAnswers) {
    show(GetParam().style);
    for (UINT key : GetParam().keys)
        kxhost::tap_key(key);
    EXPECT_EQ(answer, GetParam().answer);
}

// A tab from Yes reaches No and space presses it; the left arrow from the first button wraps round
// to the last, Cancel. In a yes or no box escape gives no answer, so the box is still there to
// take the Y that follows.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    ::testing::Values(KeyCase{"return_takes_the_default", MB_OKCANCEL, {VK_RETURN}, IDOK},
                      KeyCase{"the_second_default", MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
                      KeyCase{"tab_moves_on", MB_YESNOCANCEL, {VK_TAB, VK_SPACE}, IDNO},
                      KeyCase{"arrows_move_back", MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},
                      KeyCase{"escape_cancels", MB_RETRYCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{"escape_answers_a_lone_ok", MB_OK, {VK_ESCAPE}, IDOK},
                      KeyCase{"escape_cannot_answer_yes_or_no", MB_YESNO, {VK_ESCAPE, 'Y'}, IDYES},
                      KeyCase{"letters_answer", MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AButtonAnswersWhenReleasedOverIt) {
    HWND box = show(MB_OKCANCEL);
    // Both centres are worked out from the first box and used again for the second, which has the
    // same style and so the same layout.
    POINT ok = button_centre(box, 0, 2), cancel = button_centre(box, 1, 2);
    kxhost::drag(cancel, {cancel.x, cancel.y - 60});
    EXPECT_EQ(answer, 0) << "released away from the button";
    kxhost::click_at(cancel.x, cancel.y);
    EXPECT_EQ(answer, IDCANCEL);
    // The earlier IDCANCEL is still in answer here, so only a fresh reply can turn it into IDOK.
    box = show(MB_OKCANCEL);
    kxhost::click_at(ok.x, ok.y);
    EXPECT_EQ(answer, IDOK);
}

TEST_F(MessageBoxTest, TheDeskStillAnswersAfterTheBoxIsShown) {
    static HWND shown;
    shown = HWND();
    session().set_message_box_handler([](const kxhost::MessageBoxRecord&) {
        shown = GetActiveWindow();
        return IDRETRY;
    });
    PostMessage(owner, WM_USER, MB_RETRYCANCEL, 0);
    kxhost::settle();
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_TRUE(shown && shown != owner) << "the box was on the screen when the handler was asked";
    // The handler is still set and would return IDRETRY, so getting IDCANCEL proves that a queued
    // answer goes first.
    session().queue_message_box_answers({IDCANCEL});
    PostMessage(owner, WM_USER, MB_RETRYCANCEL, 0);
    kxhost::settle();
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(MessageBoxTest, ABoxOfTheHostTakesItsDefaultButton) {
    EXPECT_EQ(MessageBox(HWND(), "Host", "Test", MB_YESNO | MB_DEFBUTTON2), IDNO)
        << "the host cannot wait for itself";
}

TEST_F(MessageBoxTest, GoldenBox) {
    HWND box = show(MB_OKCANCEL | MB_ICONEXCLAMATION);
    RECT r;
    GetWindowRect(box, &r);
    expect_matches_golden(kxhost::capture_rect(r), "message_box");
    // Escape answers the box, so the program is not left waiting in it when the test ends.
    kxhost::tap_key(VK_ESCAPE);
}

} // namespace
} // namespace wintest
