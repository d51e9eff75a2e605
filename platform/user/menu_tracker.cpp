// The tracker's state: levels of open menus, the highlight, opening and closing pop-ups, and the
// modal loop.
#include "user/menu_tracker.h"

#include "kernel/session_state.h"
#include "user/menu_paint.h"
#include "user/menu_popup.h"
#include "user/non_client.h"
#include "user/system_menu.h"
#include "user/window_tree.h"

#include <windows.h>

namespace kx::platform {
MenuTracker::MenuTracker(HWND owner) : owner_(owner), bar_(GetMenu(owner)), bar_mode_(true) {
    if (Window* w = find_window(owner))
        system_ = system_menu_of(*w);
    // The bar is level 0 even when the window has no menu, so the system box can be tracked alone.
    // The level has no window because the bar is drawn in the owner.
    levels_.push_back(Level{bar_, HWND(), false});
}

MenuTracker::MenuTracker(HWND owner, HMENU popup, UINT flags) : owner_(owner), bar_mode_(false) {
    if (flags & TPM_RIGHTBUTTON)
        buttons_ |= MK_RBUTTON;
    // An unknown handle leaves levels_ empty, which has_entries reports as nothing to track.
    if (Menu* m = find_menu(popup))
        levels_.push_back(Level{popup, HWND(), m->system});
}

MenuTracker::~MenuTracker() {
    close_all();
}

RECT MenuTracker::on_screen(const RECT& in_window) const {
    Window* w = find_window(owner_);
    RECT origin = w ? window_on_screen(*w) : RECT{};
    return rect_offset(in_window, origin.left, origin.top);
}

bool MenuTracker::has_entries() const {
    return !levels_.empty() && (!bar_mode_ || !bar_entries().empty());
}

// Where the system box lies in the window: a minimised window's icon stands for it.
RECT MenuTracker::system_box_rect() const {
    Window* w = find_window(owner_);
    if (!w)
        return RECT{};
    NonClientLayout l = layout_of(*w);
    return (w->style & WS_MINIMIZE) ? l.window : l.system_box;
}

const MenuItem* MenuTracker::item_at(std::size_t level, int index) const {
    // The pointer returned holds until the menu's items change, so it must not be kept across a
    // message to the owner.
    const Menu* menu = level < levels_.size() ? find_menu(levels_[level].menu) : nullptr;
    if (!menu || index < 0 || std::size_t(index) >= menu->items.size())
        return nullptr;
    return &menu->items[std::size_t(index)];
}

HMENU MenuTracker::popup_of(std::size_t level, int index) const {
    if (is_bar(level) && index == system_box)
        return system_;
    const MenuItem* item = item_at(level, index);
    return item ? item->popup() : HMENU();
}

bool MenuTracker::is_selectable(std::size_t level, int index) const {
    if (is_bar(level) && index == system_box)
        return system_ && find_menu(system_);
    const MenuItem* item = item_at(level, index);
    return item && !item->is_separator();
}

// The entries of the bar from left to right: the system box, then the items; a minimised window
// has its system menu alone.
std::vector<int> MenuTracker::bar_entries() const {
    std::vector<int> entries;
    Window* w = find_window(owner_);
    if (!w)
        return entries;
    if (system_ && !rect_empty(system_box_rect()))
        entries.push_back(system_box);
    // Entries are item positions, not a running count: with a separator at 1, a bar of three items
    // gives 0 and 2.
    if (const Menu* bar = find_menu(bar_); bar && !(w->style & WS_MINIMIZE))
        for (std::size_t i = 0; i < bar->items.size(); ++i)
            if (!bar->items[i].is_separator())
                entries.push_back(int(i));
    return entries;
}

void MenuTracker::send_init_menu() {
    // A window without a bar announces its system menu. In pop-up mode levels_ must not be empty
    // here.
    HMENU menu = bar_mode_ ? (bar_ ? bar_ : system_) : levels_.front().menu;
    SendMessage(owner_, WM_INITMENU, menu.value(), 0);
}

void MenuTracker::set_highlight(std::size_t level, int index, bool on) {
    Window* w = find_window(owner_);
    if (is_bar(level) && index == system_box) {
        // Inverting twice restores the box, so system_box_inverted_ keeps a second call with the
        // same state from undoing the first.
        if (w && on != system_box_inverted_ && !(w->style & WS_MINIMIZE)) {
            RECT box = system_box_rect();
            HDC hdc = GetWindowDC(owner_);
            InvertRect(hdc, &box);
            ReleaseDC(owner_, hdc);
            system_box_inverted_ = on;
        }
        return;
    }
    Menu* menu = find_menu(levels_[level].menu);
    if (!menu || index < 0 || std::size_t(index) >= menu->items.size())
        return;
    MenuItem& item = menu->items[std::size_t(index)];
    // Set before painting, since paint_menu_item takes the colours from this flag. It is set even
    // when there is no window to draw in.
    item.flags = on ? item.flags | MF_HILITE : item.flags & ~UINT(MF_HILITE);
    HWND drawn_in = is_bar(level) ? owner_ : levels_[level].window;
    if (!drawn_in || (is_bar(level) && !w))
        return;
    // The bar lies outside the client area and needs the window DC; pop-up rectangles count from
    // the corner of the client area.
    HDC hdc = is_bar(level) ? GetWindowDC(drawn_in) : GetDC(drawn_in);
    paint_menu_item(hdc, levels_[level].menu, std::size_t(index), is_bar(level), owner_);
    ReleaseDC(drawn_in, hdc);
}

void MenuTracker::tell_selection(std::size_t level, int index) {
    const Level& at = levels_[level];
    if (is_bar(level) && index == system_box) {
        SendMessage(owner_, WM_MENUSELECT, system_.value(),
                    MAKELPARAM(MF_POPUP | MF_SYSMENU, system_.value()));
        return;
    }
    const MenuItem* item = item_at(level, index);
    if (!item)
        return;
    WPARAM id = item->is_popup() ? item->popup().value() : item->id;
    UINT flags = item->flags | (at.system ? MF_SYSMENU : 0) | (button_down_ ? MF_MOUSESELECT : 0);
    SendMessage(owner_, WM_MENUSELECT, id, MAKELPARAM(static_cast<WORD>(flags), at.menu.value()));
}

void MenuTracker::select(std::size_t level, int index) {
    if (level >= levels_.size() || levels_[level].selected == index)
        return;
    set_highlight(level, levels_[level].selected, false);
    // Stored before WM_MENUSELECT goes out, so a nested call finds the new selection. With
    // no_entry the highlight is just cleared and the owner is not told.
    levels_[level].selected = index;
    if (index == no_entry)
        return;
    set_highlight(level, index, true);
    tell_selection(level, index);
}

POINT MenuTracker::popup_place(std::size_t level, int index, RECT& alongside) const {
    if (is_bar(level)) {
        RECT r{};
        if (index == system_box)
            r = system_box_rect();
        else if (const MenuItem* item = item_at(level, index))
            r = item->rect;
        alongside = on_screen(r);
        return POINT{alongside.left, alongside.bottom};
    }
    const MenuItem* item = item_at(level, index);
    alongside = item ? item->rect : RECT{};
    POINT top_left{alongside.left, alongside.top};
    ClientToScreen(levels_[level].window, &top_left);
    alongside = rect_offset(alongside, top_left.x - alongside.left, top_left.y - alongside.top);
    int border = GetSystemMetrics(SM_CXBORDER);
    // Lines the pop-up's first item up with the item that opened it: an item ending at 220 with
    // its top at 50 and a border of 1 gives (221, 49), and inside the border the first item starts
    // at 50.
    return POINT{alongside.right + border, alongside.top - border};
}

bool MenuTracker::open(std::size_t level, bool select_first) {
    close_after(level);
    int index = levels_[level].selected;
    HMENU popup = popup_of(level, index);
    if (!popup)
        return false;
    bool system = levels_[level].system || (is_bar(level) && index == system_box);
    // Done before WM_INITMENUPOPUP, so that what the owner changes in reply comes last.
    if (system)
        if (Window* w = find_window(owner_))
            update_system_menu(*w, popup);
    int position = is_bar(level) && index == system_box ? 0 : index;
    SendMessage(owner_, WM_INITMENUPOPUP, popup.value(), MAKELPARAM(WORD(position), system ? 1 : 0));
    // While handling the message the owner may have ended tracking, destroyed or swapped the
    // pop-up, or closed the window, so each is checked before showing.
    if (done_ || !find_menu(popup) || popup_of(level, index) != popup || !IsWindow(owner_))
        return false;
    RECT alongside{};
    POINT at = popup_place(level, index, alongside);
    // With no alongside, a pop-up from the bar that would pass the screen's right edge is moved
    // back to that edge, not to the left of its item.
    HWND window = show_popup_menu(popup, owner_, at, is_bar(level) ? nullptr : &alongside);
    if (!window)
        return false;
    levels_.push_back(Level{popup, window, system});
    if (select_first)
        move_in_popup(1);
    return true;
}

void MenuTracker::close_after(std::size_t level) {
    while (levels_.size() > level + 1) {
        // Deepest first: with 4 levels open and level 1 kept, 3 closes and then 2. A level leaves
        // the list before its window is destroyed, so messages sent by that find no dead level.
        Level closing = levels_.back();
        levels_.pop_back();
        // The flag belongs to the menu and outlives the window; left set, the item would look
        // highlighted the next time the menu is shown.
        if (Menu* menu = find_menu(closing.menu);
            menu && closing.selected >= 0 && std::size_t(closing.selected) < menu->items.size())
            menu->items[std::size_t(closing.selected)].flags &= ~UINT(MF_HILITE);
        DestroyWindow(closing.window);
    }
}

void MenuTracker::choose(std::size_t level, int index, bool by_mouse) {
    // For a pop-up that is already open, the mouse changes nothing, while the keyboard moves into
    // it.
    if (popup_of(level, index)) {
        if (level + 1 >= levels_.size() || levels_[level + 1].menu != popup_of(level, index))
            open(level, !by_mouse);
        else if (!by_mouse)
            move_in_popup(1);
        return;
    }
    const MenuItem* item = item_at(level, index);
    if (!item)
        return;
    if (item->is_inactive()) {
        // With the mouse, an inactive item ends tracking with no choice; with the keyboard the
        // menu stays open.
        if (by_mouse)
            finish(std::nullopt);
        return;
    }
    finish(MenuChoice{item->id, levels_[level].system});
}

void MenuTracker::finish(std::optional<MenuChoice> choice) {
    // Closes nothing itself: run() finds done_ set after the current message and then closes the
    // menus.
    done_ = true;
    choice_ = choice;
}

void MenuTracker::close_all() {
    // Keeps the final WM_MENUSELECT from being sent a second time when the destructor follows
    // run().
    if (levels_.empty())
        return;
    close_after(0);
    // Needs level 0 and its window still in place, so it comes before both go.
    select(0, no_entry);
    if (!bar_mode_)
        DestroyWindow(levels_.front().window);
    levels_.clear();
    if (GetCapture() == owner_)
        ReleaseCapture();
    SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
}

std::optional<MenuChoice> MenuTracker::run() {
    // The host task does not wait: it peeks, and an empty queue ends the loop. Other tasks wait in
    // GetMessage.
    bool is_host = &require_task() == session().host;
    bool idle_told = false;
    if (!done_)
        SetCapture(owner_);
    while (!done_) {
        MSG msg;
        // WM_ENTERIDLE goes out once each time the queue runs empty; the next message taken resets
        // this. The continue tests done_ again, as the owner may have ended tracking.
        if (!idle_told && !PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
            idle_told = true;
            HWND shown = levels_.empty() ? HWND() : deepest().window;
            SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, MAKELPARAM(shown.value(), 0));
            continue;
        }
        // GetMessage returns 0 for WM_QUIT, so the second test lets that message through to its
        // branch below.
        bool got = is_host ? PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)
                           : GetMessage(&msg, HWND(), 0, 0) || msg.message == WM_QUIT;
        if (!got)
            break;
        idle_told = false;
        if (msg.message == WM_QUIT) {
            // Posted again so that the task's own message loop sees it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            on_mouse(msg);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // A key for which on_key returns false is translated, and the resulting WM_CHAR or
            // WM_SYSCHAR comes back through this loop to on_character.
            if (!on_key(msg.wParam) && !done_)
                TranslateMessage(&msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            on_character(static_cast<char>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            DispatchMessage(&msg);
        }
        // Tracking cannot go on once the owner is gone or has lost the mouse capture.
        if (!IsWindow(owner_) || GetCapture() != owner_)
            break;
    }
    close_all();
    return choice_;
}

} // namespace kx::platform
