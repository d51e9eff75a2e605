/*
 * Puts a program window with a menu on the screen and works out, from the system font and the
 * system metrics, where the parts of its menus lie. A test opens a menu by input, takes the
 * pop-up's window from open_popups and passes it to popup_item to get a point to aim at. Points on
 * the bar need only the window. Sizes are measured anew on each call, so nothing is kept between
 * calls.
 */
#include "menu_fixture.h"

namespace menutest {
namespace {

// The screen's DC with the system font, in which menus measure their texts.
class SystemFontDc {
public:
    SystemFontDc() : hdc_(GetDC(HWND())), old_(SelectObject(hdc_, GetStockObject(SYSTEM_FONT))) {}
    ~SystemFontDc() {
        // The old font goes back while the DC is still held.
        SelectObject(hdc_, old_);
        ReleaseDC(HWND(), hdc_);
    }
    HDC get() const { return hdc_; }

private:
    // Declared before old_, because members are initialised in this order and old_ needs the DC.
    HDC hdc_;
    HGDIOBJ old_;
};

TEXTMETRIC system_font_metrics() {
    TEXTMETRIC tm{};
    GetTextMetrics(SystemFontDc().get(), &tm);
    return tm;
}

int text_width(const char* text) {
    return LOWORD(GetTextExtent(SystemFontDc().get(), text, int(strlen(text))));
}

} // namespace

HWND MenuTest::menu_window(DWORD style) {
    HWND w = create_in_program(style, {100, 100, 400, 300}, "Menus");
    SetMenu(w, LoadMenu(session().host_instance(), "Main"));
    kxhost::settle();
    // Drops what creation and SetMenu logged, so a test's indexes into the log count from its own
    // first input.
    clear_log();
    return w;
}

std::vector<HWND> MenuTest::open_popups() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND w, LPARAM list) {
            char name[16];
            GetClassName(w, name, sizeof name);
            if (std::string(name) == "#32768" && IsWindowVisible(w))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

int MenuTest::item_height() const {
    TEXTMETRIC tm = system_font_metrics();
    return std::max(tm.tmHeight + tm.tmExternalLeading + 2, 14);
}

int MenuTest::separator_height() const {
    return std::max(system_font_metrics().tmHeight / 2, 3);
}

POINT MenuTest::popup_item(HWND popup, int position, int separators_above) const {
    RECT r;
    GetWindowRect(popup, &r);
    // With items 18 high and separators 8, position 4 below one separator starts at 1 + 3 * 18 + 8
    // = 63 under the pop-up's top, and its middle is at 72.
    int y = r.top + 1 + (position - separators_above) * item_height() + separators_above * separator_height();
    return POINT{r.left + 20, y + item_height() / 2};
}

POINT MenuTest::bar_item(HWND window, int position) const {
    static const char* const texts[] = {"File", "Edit", "Go", "Help"};
    RECT r;
    GetWindowRect(window, &r);
    int pad = system_font_metrics().tmAveCharWidth;
    int x = r.left + GetSystemMetrics(SM_CXFRAME);
    for (int i = 0; i < position; ++i)
        x += text_width(texts[i]) + 2 * pad;
    int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - 1 + 8;
    return POINT{x + pad + 2, y};
}

std::vector<WPARAM> MenuTest::commands(HWND window, UINT message) const {
    std::vector<WPARAM> result;
    for (const wintest::Logged& l : logged(window, message))
        result.push_back(l.wParam);
    return result;
}

} // namespace menutest
