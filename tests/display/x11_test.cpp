// The X11 back end under Xvfb: a program's window clicked and typed into through X shows the
// pixels that the headless run of the same input shows; closing the X window ends the session as
// Windows' shutdown does; a session that waits for input uses no processor.
#include <kxhost.h>
#include <kxhost_display.h>
#include <kxhost_input.h>

#include "display/session_display.h"
#include "user/keyboard_translation.h"

#include <gtest/gtest.h>

// Last: Xlib's macros (None, Bool, Status) clash with names of the headers above.
#include "display/x11/x11_keys.h"
#include "xvfb.h"

#include <X11/XKBlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window that marks where it was clicked and shows what was typed, and answers the end of the
// session.
struct Scribble {
    HWND window;
    // In client coordinates; a negative x means not clicked yet, and then no mark is painted.
    POINT click{-1, -1};
    std::string typed;
    std::vector<UINT> ending; // WM_QUERYENDSESSION and WM_ENDSESSION as they came
};
// Shared by the window procedure and the tests. It outlives a session, so it has to be reset
// before another run whose picture or text is to be checked.
Scribble scribble;

// The input messages only record what came and invalidate the window; the drawing is done in
// WM_PAINT from the recorded state. The final picture therefore does not depend on how many paints
// happened in between, which lets two runs be compared pixel by pixel.
LRESULT CALLBACK scribble_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        // LOWORD and HIWORD are unsigned, and the cast to SHORT gives a coordinate its sign back.
        scribble.click = {SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_CHAR:
        scribble.typed += char(wParam);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(window, &ps);
        TextOut(hdc, 8, 8, scribble.typed.c_str(), int(scribble.typed.size()));
        // A square of 9 by 9 pixels centred on the click: for (100, 50) it covers x from 96 to 104
        // and y from 46 to 54.
        if (scribble.click.x >= 0)
            PatBlt(hdc, scribble.click.x - 4, scribble.click.y - 4, 9, 9, BLACKNESS);
        EndPaint(window, &ps);
        return 0;
    }
    // TRUE agrees to the end of the session; a FALSE to WM_QUERYENDSESSION would object to it.
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        scribble.ending.push_back(message);
        return TRUE;
    case WM_DESTROY:
        // Makes GetMessage return 0, which ends the loop in scribble_main.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int PASCAL scribble_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &scribble_proc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = "Scribble";
    RegisterClass(&wc);
    scribble.window = CreateWindow("Scribble", "Scribble", WS_OVERLAPPEDWINDOW, 40, 30, 360, 220, HWND(),
                                   HMENU(), instance, nullptr);
    ShowWindow(scribble.window, show);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}

// Inside the program's window, which reaches from (40, 30) to (400, 250), and so also inside the
// 400 by 300 screen of the scaled test.
constexpr POINT click_point{150, 140}; // screen pixels
// Mixes characters typed with and without Shift, so that both paths through the keyboard are used.
constexpr const char* typed_text = "Hi, X! ok?";

// A session with the virtual clock on the given back end.
std::unique_ptr<kxhost::Session> boot(const char* backend, kxhost::SessionOptions options = {}) {
    // The clock and the back end are set here whatever the caller's options say. The program is
    // only registered, and a test starts it when it is ready.
    options.clock = kxhost::ClockMode::virtual_time;
    options.display_backend = backend;
    auto session = std::make_unique<kxhost::Session>(options);
    session->register_program({.name = "SCRIBBLE", .win_main = &scribble_main});
    return session;
}

class X11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One server serves the whole suite. DISPLAY names it from here on and gets its old value
        // back at the end; when the server did not start, the variable is left as it was.
        server = new kxtest::Xvfb;
        if (const char* old = std::getenv("DISPLAY"))
            saved_display = old;
        if (server->running())
            setenv("DISPLAY", server->name().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        // An empty string stands for a DISPLAY that was not set, so the variable is removed and
        // not set to nothing.
        saved_display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", saved_display.c_str(), 1);
    }
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test talks to a server that
        // is not there.
        if (!server->running())
            GTEST_SKIP() << "no X server for the X11 back end: " << server->why_not();
        scribble = {};
    }

    // The session has taken in what the server had, run until idle, and shown the result.
    static void settle_with_x() {
        auto& backend = kx::platform::display_backend();
        // The order matters. Without this first round trip, input sent over the test's own
        // connection might not have reached the session when it settles; without the last one, a
        // capture could read the window before the drawing got there.
        backend.round_trip();
        kxhost::settle();
        backend.round_trip();
    }

    static kxtest::Xvfb* server;
    static std::string saved_display;
};
kxtest::Xvfb* X11Test::server = nullptr;
std::string X11Test::saved_display;

// The same input given by the host's helpers in a headless session.
kxhost::Image headless_picture() {
    // The session ends with this function, which leaves room for the X11 session that the caller
    // boots next. The picture is taken before that, as the return value.
    auto session = boot("headless");
    session->start("SCRIBBLE");
    kxhost::settle();
    kxhost::click_at(click_point.x, click_point.y);
    kxhost::type_text(typed_text);
    return kxhost::capture_screen();
}

// Stops at the first difference in row order, after writing both pictures to the working directory
// for comparison by eye.
void expect_same_pixels(const kxhost::Image& x, const kxhost::Image& headless) {
    // Equal sizes come first, because the loops index both pictures by the size of one.
    ASSERT_EQ(x.width, headless.width);
    ASSERT_EQ(x.height, headless.height);
    for (int y = 0; y < x.height; ++y)
        for (int i = 0; i < x.width; ++i)
            if (x.at(i, y) != headless.at(i, y)) {
                kxhost::write_png(x, "x11_actual.png");
                kxhost::write_png(headless, "x11_headless.png");
                FAIL() << "first difference at (" << i << ", " << y << "): X " << std::hex << x.at(i, y)
                       << ", headless " << headless.at(i, y);
            }
}

TEST_F(X11Test, ClickedAndTypedThroughXTheWindowShowsWhatTheHeadlessRunShows) {
    const kxhost::Image expected = headless_picture();
    EXPECT_EQ(scribble.typed, typed_text);
    // Without this reset the X run would append its characters to those of the headless run and
    // paint both.
    scribble = {};

    auto session = boot("x11");
    session->start("SCRIBBLE");
    settle_with_x();
    const Window window = server->session_window();
    ASSERT_NE(window, Window(0));
    server->click(window, click_point.x, click_point.y);
    server->type(typed_text);
    settle_with_x();

    EXPECT_EQ(scribble.typed, typed_text) << "the characters TranslateMessage gives";
    const kxhost::Image shown = server->capture(window);
    // This comparison shows that the back end sent the whole screen; the next one shows that the
    // program drew the same under X as without it.
    EXPECT_EQ(shown, kxhost::capture_screen()) << "the X window shows the session's screen";
    expect_same_pixels(shown, expected);
}

TEST_F(X11Test, ScaledWindowShowsEachPixelAsABlock) {
    // The window must fit Xvfb's screen to be read back.
    auto session = boot("x11", {.screen_width = 400, .screen_height = 300, .display_scale = 2});
    session->start("SCRIBBLE");
    settle_with_x();
    const kxhost::Image screen = kxhost::capture_screen();
    const kxhost::Image shown = server->capture(server->session_window());
    // 400 by 300 at a scale of 2 makes 800 by 600, which fits the 1024 by 768 screen that Xvfb is
    // started with.
    ASSERT_EQ(shown.width, 2 * screen.width);
    ASSERT_EQ(shown.height, 2 * screen.height);
    // A sample is enough. The odd steps of 7 and 5 make the samples fall on both the first and the
    // second pixel of the blocks in each direction.
    for (int y = 0; y < shown.height; y += 7)
        for (int x = 0; x < shown.width; x += 5)
            ASSERT_EQ(shown.at(x, y), screen.at(x / 2, y / 2)) << x << ", " << y;
    // The second pixel of the block in both directions, (301, 281): halving must round down to
    // reach (150, 140).
    server->click(server->session_window(), 2 * click_point.x + 1, 2 * click_point.y + 1);
    settle_with_x();
    POINT client = click_point;
    ScreenToClient(scribble.window, &client);
    EXPECT_EQ(scribble.click.x, client.x) << "window pixels are halved into screen pixels";
    EXPECT_EQ(scribble.click.y, client.y);
}

TEST_F(X11Test, EveryDisplayModeShowsTheScreensColours) {
    const kxhost::SessionOptions modes[] = {
        {.screen_width = 640, .screen_height = 480, .display = kxhost::DisplayMode::vga},
        {.screen_width = 640, .screen_height = 350, .display = kxhost::DisplayMode::ega},
        {.screen_width = 640, .screen_height = 480, .display = kxhost::DisplayMode::monochrome},
    };
    for (const kxhost::SessionOptions& mode : modes) {
        SCOPED_TRACE(int(mode.display));
        // This session is destroyed at the end of each pass, before the next mode boots its own.
        auto session = boot("x11", mode);
        session->start("SCRIBBLE");
        settle_with_x();
        EXPECT_EQ(server->capture(server->session_window()), kxhost::capture_screen());
    }
}

TEST_F(X11Test, OnlyThePresentedRectanglesAreSent) {
    auto session = boot("x11");
    // The first full picture must be out before the pixels are changed, or a presentation still
    // pending could carry the unpresented pixel along.
    settle_with_x();
    auto& backend = kx::platform::display_backend();
    const kxhost::Image before = server->capture(server->session_window());
    kx::platform::Surface& screen = backend.screen();
    const kx::platform::Pixel red = kx::platform::pixel_from_colour(screen.format, RGB(255, 0, 0));
    // Written straight into the surface, so the back end learns of a change only through
    // present().
    screen.row(10)[10] = red;   // changed, never presented
    screen.row(300)[300] = red; // changed and presented
    backend.present({300, 300, 301, 301});
    settle_with_x();
    const kxhost::Image after = server->capture(server->session_window());
    EXPECT_EQ(after.at(300, 300), RGB(255, 0, 0));
    // Compared with the earlier capture and not with a colour, so the test does not depend on what
    // the desktop looks like.
    EXPECT_EQ(after.at(10, 10), before.at(10, 10));
}

// The cursor the server shows where the pointer is: its size and hot spot.
struct XCursorSeen {
    int width = 0;
    int height = 0;
    int hot_x = 0;
    int hot_y = 0;
    int opaque = 0; // pixels that are not transparent
};
XCursorSeen x_cursor(Display* display) {
    XCursorSeen seen;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        seen = {image->width, image->height, image->xhot, image->yhot, 0};
        // XFixes gives each pixel as ARGB, so the shift leaves the alpha value: 0xFF000000 is an
        // opaque black and counts, 0 is transparent and does not.
        for (int i = 0; i < image->width * image->height; ++i)
            seen.opaque += (image->pixels[i] >> 24) != 0;
        XFree(image);
    }
    return seen;
}

TEST_F(X11Test, TheSessionsCursorIsTheWindowsXCursor) {
    auto session = boot("x11");
    session->start("SCRIBBLE");
    settle_with_x();
    // XFixes reports the cursor at the pointer's place, so the pointer must be over the session's
    // window for its cursor to be seen.
    server->click(server->session_window(), click_point.x, click_point.y); // the pointer goes in
    settle_with_x();
    SetCursor(LoadCursor(HINSTANCE(), IDC_UPARROW));
    settle_with_x();
    XCursorSeen up = x_cursor(server->connection());
    EXPECT_EQ(up.width, GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(up.hot_x, 15) << "the Windows cursor's hot spot";
    EXPECT_EQ(up.hot_y, 6);
    EXPECT_GT(up.opaque, 0);
    // ShowCursor keeps a count: from 0 this call makes it -1, which hides the cursor, and the
    // later TRUE brings it back to 0.
    ShowCursor(FALSE);
    settle_with_x();
    EXPECT_EQ(x_cursor(server->connection()).opaque, 0) << "a hidden cursor shows nothing";
    ShowCursor(TRUE);
}

// CF_TEXT of the session's clipboard, or what the host puts there.
std::string session_text() {
    // The memory behind the handle belongs to the clipboard, so the text is copied before the
    // clipboard is closed and the handle is not freed. Without CF_TEXT the result is an empty
    // string.
    OpenClipboard(HWND());
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(HGLOBAL(data.value()))) : nullptr;
    std::string result = text ? text : "";
    if (text)
        GlobalUnlock(HGLOBAL(data.value()));
    CloseClipboard();
    return result;
}
void put_session_text(const std::string& text) {
    // CF_TEXT ends with a zero byte, hence the extra byte here and in the copy.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    OpenClipboard(HWND());
    EmptyClipboard();
    // From here on the clipboard owns the memory, so it is not freed in this function.
    SetClipboardData(CF_TEXT, HANDLE(memory.value()));
    CloseClipboard();
}

TEST_F(X11Test, SharedClipboardTextGoesBothWaysInTheDesktopsEncoding) {
    auto session = boot("x11", {.share_clipboard_text = true});
    // The literal is split because the e after \xDF would otherwise be read as one more
    // hexadecimal digit; the a after \xC7 below needs the same.
    put_session_text("Gr\xFC\xDF"
                     "e \x80 5"); // code page 1252
    // The session's claim to the clipboard must have reached the server before another connection
    // asks for the text.
    kx::platform::display_backend().round_trip();
    EXPECT_EQ(server->clipboard_text(), "Grüße € 5");

    // This owner answers from a thread of its own, because the test's thread is busy in
    // session_text() while the text is fetched.
    kxtest::ClipboardOwner other(*server, "Ça va — oui ✓");
    EXPECT_EQ(session_text(), "\xC7"
                              "a va \x97 oui ?")
        << "what code page 1252 lacks becomes '?'";
    put_session_text("again");
    kx::platform::display_backend().round_trip();
    EXPECT_EQ(server->clipboard_text(), "again") << "the session takes the desktop's clipboard back";
}

TEST_F(X11Test, ClipboardsStayApartUnlessAsked) {
    auto session = boot("x11");
    put_session_text("mine");
    kx::platform::display_backend().round_trip();
    // Nobody owns the X selection, so the server itself answers with a refusal, which
    // clipboard_text() returns as no value.
    EXPECT_EQ(server->clipboard_text(), std::nullopt);
    kxtest::ClipboardOwner other(*server, "theirs");
    EXPECT_EQ(session_text(), "mine");
}

TEST_F(X11Test, ClosingTheXWindowEndsTheSessionAfterAskingTheWindows) {
    auto session = boot("x11");
    HINSTANCE program = session->start("SCRIBBLE");
    settle_with_x();
    server->close(server->session_window());
    const kxhost::RunResult result = session->run(program);
    EXPECT_EQ(result.end, kxhost::RunEnd::session_ended);
    // Comparing the whole list also checks the order and that neither message came twice.
    EXPECT_EQ(scribble.ending, (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
}

TEST_F(X11Test, SessionWaitingForInputUsesNoProcessor) {
    auto session = boot("x11");
    HINSTANCE program = session->start("SCRIBBLE");
    settle_with_x();
    const Window window = server->session_window();

    // User and system time of the whole process, so threads that a back end may run count as well.
    auto processor_time = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };
    const auto wall_start = std::chrono::steady_clock::now();
    const auto processor_start = processor_time();
    // The user sleeps in real time, since the session's own clock is virtual and would not measure
    // a wait.
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        server->close(window);
    });
    const kxhost::RunResult result = session->run(program); // waits for the close
    const auto processor_used = processor_time() - processor_start;
    user.join();
    EXPECT_EQ(result.end, kxhost::RunEnd::session_ended);
    // Shows that the session really waited; had it ended early, a low processor time would prove
    // nothing.
    EXPECT_GE(std::chrono::steady_clock::now() - wall_start, std::chrono::seconds(1));
    EXPECT_LT(processor_used, std::chrono::milliseconds(200)) << "a second of waiting, with a generous bound";
}

TEST(X11Keys, KeysWithoutCharactersHaveTheirVirtualKeys) {
    struct Key {
        KeySym symbol;
        WORD vk;
    };
    // Left and right modifiers share one virtual key. Keypad symbols differ with Num Lock: the
    // digit 7 has its own key, while the Home on the same keycap is the ordinary Home. Zero means
    // that the symbol has no virtual key in this table's sense.
    const Key keys[] = {
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_Left, VK_LEFT},
        {XK_Down, VK_DOWN},
        {XK_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_L, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_Escape, VK_ESCAPE},
        {XK_BackSpace, VK_BACK},
        {XK_KP_7, VK_NUMPAD7},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_Home, VK_HOME},
        {XK_KP_Begin, VK_CLEAR},
        {XK_KP_Add, VK_ADD},
        {XK_KP_Enter, VK_RETURN},
        {XK_KP_Delete, VK_DELETE},
        {XK_Num_Lock, VK_NUMLOCK},
        {XK_eacute, 0},
        {XK_F13, 0},
    };
    for (const Key& key : keys)
        EXPECT_EQ(kx::platform::virtual_key_of(key.symbol), key.vk) << XKeysymToString(key.symbol);
}

// Every character the host's helpers type comes from the same key through X.
TEST_F(X11Test, EachCharacterOfTheUsKeyboardComesFromTheKeyTheHostsHelpersPress) {
    // The printable characters of ASCII, from the space to the tilde.
    for (int c = 0x20; c < 0x7F; ++c) {
        auto stroke = kx::platform::key_of_character(char(c));
        ASSERT_TRUE(stroke) << char(c);
        bool shifted = false;
        const KeyCode code = server->key_of(char(c), shifted);
        ASSERT_NE(code, 0) << char(c);
        // The symbol the key gives without Shift is looked up, because a virtual key belongs to
        // the key and not to the character: a and A must both lead to the same one, and differ in
        // the shift state alone.
        const KeySym unshifted = XkbKeycodeToKeysym(server->connection(), code, 0, 0);
        EXPECT_EQ(kx::platform::virtual_key_of(unshifted), stroke->virtual_key) << char(c);
        EXPECT_EQ(shifted, stroke->shift) << char(c);
    }
}

} // namespace
