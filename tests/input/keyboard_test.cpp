// The keyboard through the system queue: key messages for the focus, characters from
// TranslateMessage, the key state as of each message, system keys.
#include "window_log.h"

#include "user/system_queue.h"

#include <stdexcept>

namespace wintest {
namespace {

// Each test starts with one window that has the focus and with an empty log, so what the log holds
// afterwards comes from the keys the test sends.
class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 300});
        kxhost::settle();
        ASSERT_EQ(GetFocus(), window);
        clear_log();
    }
    // Collects WM_CHAR alone; characters typed with Alt arrive as WM_SYSCHAR and do not show up
    // here.
    std::string typed() const {
        std::string result;
        for (const Logged& l : logged(window, WM_CHAR))
            result += char(l.wParam);
        return result;
    }
    // The range from WM_KEYFIRST to WM_KEYLAST takes in key, character and system key messages, so
    // the result shows how they interleave.
    std::vector<std::pair<UINT, WPARAM>> keys() const {
        std::vector<std::pair<UINT, WPARAM>> result;
        for (const Logged& l : log)
            if (l.window == window && l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST)
                result.emplace_back(l.message, l.wParam);
        return result;
    }
    HWND window;
};

// Key messages carry the virtual key, which is 'I' for a small i as well; only WM_CHAR has the
// real character. Shift is held just around the characters that need it, such as '!' on the key of
// 1.
TEST_F(KeyboardTest, TypedTextArrivesAsKeysAndCharactersWithShiftWhereNeeded) {
    kxhost::type_text("Hi!");
    EXPECT_EQ(typed(), "Hi!");
    EXPECT_EQ(keys(), (std::vector<std::pair<UINT, WPARAM>>{
                          {WM_KEYDOWN, VK_SHIFT},
                          {WM_KEYDOWN, 'H'},
                          {WM_CHAR, 'H'},
                          {WM_KEYUP, 'H'},
                          {WM_KEYUP, VK_SHIFT},
                          {WM_KEYDOWN, 'I'},
                          {WM_CHAR, 'i'},
                          {WM_KEYUP, 'I'},
                          {WM_KEYDOWN, VK_SHIFT},
                          {WM_KEYDOWN, '1'},
                          {WM_CHAR, '!'},
                          {WM_KEYUP, '1'},
                          {WM_KEYUP, VK_SHIFT},
                      }));
}

// A typed newline is the Enter key, whose character is a carriage return. With Control held, C
// gives 3 and Enter gives a line feed. The last two letters come out as written even though Caps
// Lock is on, so type_text has to allow for it.
TEST_F(KeyboardTest, ControlCharactersReturnAndCapsLock) {
    kxhost::type_text("a\n\t");
    kxhost::press_key(VK_CONTROL);
    kxhost::tap_key('C');
    kxhost::tap_key(VK_RETURN);
    kxhost::release_key(VK_CONTROL);
    kxhost::tap_key(VK_CAPITAL);
    kxhost::type_text("bB");
    EXPECT_EQ(typed(), std::string("a\r\t\x03\nbB"));
    // The low bit of the key state is the toggle, the high bit tells whether the key is down.
    EXPECT_TRUE(GetKeyState(VK_CAPITAL) & 1) << "Caps Lock is on";
}

// The low word is the repeat count, 1 here, and the next byte the scan code, 0x1E. 0x40000000 is
// set when the key was already down, 0x80000000 when it is released, so the release carries both:
// 0xC01E0001.
TEST_F(KeyboardTest, TheKeyParameterCarriesScanCodeRepeatAndTransition) {
    kxhost::press_key('A');
    kxhost::press_key('A');
    kxhost::release_key('A');
    auto downs = logged(window, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    auto flags = [](const Logged& l) { return static_cast<DWORD>(l.lParam); };
    EXPECT_EQ(flags(downs[0]), 0x001E0001u) << "one stroke, the scan code of A";
    EXPECT_EQ(flags(downs[1]), 0x401E0001u) << "held down: the previous state is set";
    EXPECT_EQ(flags(logged(window, WM_KEYUP).at(0)), 0xC01E0001u);
}

TEST_F(KeyboardTest, TheKeyStateIsThatOfTheMessageTheAsyncStateThatOfNow) {
    namespace kp = kx::platform;
    // Static because the handler has no captures, and therefore cleared before use.
    static std::vector<std::pair<bool, bool>> seen; // GetKeyState, GetAsyncKeyState of Shift at each 'A'
    seen.clear();
    // Both states are read while the message is being handled, the only moment at which they can
    // differ; a negative value means that the key is down.
    answers[window.value()] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KEYDOWN && wp == 'A')
            seen.emplace_back(GetKeyState(VK_SHIFT) < 0, GetAsyncKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    };
    // Keys in the queue at once, as a fast typist leaves them: Shift is up again before A is handled.
    auto event = [](kp::InputKind kind, WORD key) {
        kp::InputEvent e{kind};
        e.key = key;
        return e;
    };
    // press_key brings Shift down first. The three events after it are only posted, so they wait
    // in the queue together until settle.
    kxhost::press_key(VK_SHIFT);
    kp::post_input(event(kp::InputKind::key_down, 'A'));
    kp::post_input(event(kp::InputKind::key_up, VK_SHIFT));
    kp::post_input(event(kp::InputKind::key_up, 'A'));
    kxhost::settle();
    ASSERT_EQ(seen.size(), 1u);
    // GetKeyState follows the messages the task has taken, and the release of Shift comes after A;
    // GetAsyncKeyState already knows of that release.
    EXPECT_TRUE(seen[0].first) << "Shift was down when A was pressed";
    EXPECT_FALSE(seen[0].second) << "and is up by the time the message is handled";
}

TEST_F(KeyboardTest, AltMakesSystemKeysAndAltF4Closes) {
    kxhost::press_key(VK_MENU);
    kxhost::tap_key('X');
    kxhost::release_key(VK_MENU);
    // This has to be read before Alt+F4, as the second part adds keys to the log and destroys the
    // window.
    EXPECT_EQ(keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSKEYDOWN, VK_MENU},
                                                            {WM_SYSKEYDOWN, 'X'},
                                                            {WM_SYSCHAR, 'x'},
                                                            {WM_SYSKEYUP, 'X'},
                                                            {WM_SYSKEYUP, VK_MENU}}));
    // Entry 0 is Alt itself, entry 1 the X pressed while Alt is held.
    EXPECT_TRUE(logged(window, WM_SYSKEYDOWN).at(1).lParam & 0x20000000) << "the context bit of Alt";
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(VK_F4);
    kxhost::release_key(VK_MENU);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(KeyboardTest, WithoutAFocusTheActiveWindowGetsSystemKeys) {
    // The window stays active but no window has the focus; a plain key then arrives as a system
    // key although Alt is up.
    SetFocus(HWND());
    kxhost::tap_key('Q');
    EXPECT_EQ(keys(), (std::vector<std::pair<UINT, WPARAM>>{
                          {WM_SYSKEYDOWN, 'Q'}, {WM_SYSCHAR, 'q'}, {WM_SYSKEYUP, 'Q'}}));
}

TEST_F(KeyboardTest, KeysGoToTheWindowWithTheFocus) {
    HWND child = create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, window);
    SetFocus(child);
    // Moving the focus logs messages too, so the log is cleared after it.
    clear_log();
    kxhost::type_text("z");
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(logged(child, WM_CHAR).size(), 1u);
}

TEST_F(KeyboardTest, TextThatNoKeyTypesIsRefusedWhole) {
    // The first two letters have keys and the last character has none. The whole text is checked
    // before the first key is pressed, so the log stays empty.
    EXPECT_THROW(kxhost::type_text("ab\xE9"), std::invalid_argument);
    EXPECT_TRUE(log.empty()) << "nothing was typed";
}

} // namespace
} // namespace wintest
