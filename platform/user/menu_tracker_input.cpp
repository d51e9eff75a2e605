// The tracker's input: where the mouse presses, drags and lets go, the keys that move the
// highlight, and mnemonics.
#include "user/menu_tracker.h"

#include "kernel/profile_text.h"
#include "user/menu_popup.h"
#include "user/non_client.h"
#include "user/window_tree.h"

#include <windows.h>

#include <algorithm>

namespace kx::platform {
// The owner hears of the menu before the press is handled. The press goes through the same
// on_press as later ones, with the time of the message now in hand, so that a second press on the
// system box can be measured against it. If no entry of the bar ends up highlighted, tracking ends
// at once.
void MenuTracker::start_by_press(POINT screen) {
    send_init_menu();
    button_down_ = true;
    on_press(screen, GetMessageTime());
    if (!done_ && levels_.front().selected == no_entry)
        finish(std::nullopt);
}

void MenuTracker::start_by_key(char key) {
    send_init_menu();
    std::vector<int> entries = bar_entries();
    // Without a system menu a space falls through and is looked up as a mnemonic like any other
    // character.
    if (key == ' ' && system_) {
        select(0, system_box);
        open(0, true);
        return;
    }
    if (entries.empty()) {
        finish(std::nullopt);
        return;
    }
    if (key == 0) {
        // The first item of the bar, or the system box when the bar has no items.
        select(0, entries.size() > 1 && entries.front() == system_box ? entries[1] : entries.front());
        return;
    }
    on_character(key);
    // A key that neither an item nor the owner took leaves the bar without a highlight, so menu
    // mode ends instead of waiting for more keys.
    if (!done_ && levels_.front().selected == no_entry)
        finish(std::nullopt);
}

void MenuTracker::start_popup(POINT at) {
    Level& root = levels_.front();
    SendMessage(owner_, WM_INITMENU, root.menu.value(), 0);
    SendMessage(owner_, WM_INITMENUPOPUP, root.menu.value(), MAKELPARAM(0, root.system ? 1 : 0));
    // Both messages run code of the owner, which may destroy the menu or its own window, so
    // everything is looked up afresh before the pop-up is shown.
    if (levels_.empty() || !find_menu(levels_.front().menu) || !IsWindow(owner_)) {
        finish(std::nullopt);
        return;
    }
    levels_.front().window = show_popup_menu(levels_.front().menu, owner_, at);
    if (!levels_.front().window)
        finish(std::nullopt);
    // A button may already be held when the pop-up opens, its press having gone elsewhere, so the
    // state is read from the keyboard state here. The right button counts only if it tracks this
    // menu.
    button_down_ = GetKeyState(VK_LBUTTON) < 0 || ((buttons_ & MK_RBUTTON) && GetKeyState(VK_RBUTTON) < 0);
}

// ----- The mouse ---------------------------------------------------------------------------------

bool MenuTracker::is_press(UINT message) const {
    // Windows sends the double-click message in place of a second button-down to classes with
    // CS_DBLCLKS, so it has to count as a press too.
    return ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && (buttons_ & MK_LBUTTON)) ||
           ((message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) && (buttons_ & MK_RBUTTON));
}

bool MenuTracker::is_release(UINT message) const {
    return (message == WM_LBUTTONUP && (buttons_ & MK_LBUTTON)) ||
           (message == WM_RBUTTONUP && (buttons_ & MK_RBUTTON));
}

// Searches from the last opened pop-up back to the first, so the deepest wins where they overlap;
// the bar, which has no window of its own, comes last. Item rectangles of a pop-up are in its
// client coordinates, so the point is converted, while those of the bar are converted to the
// screen instead. A border or separator gives no_entry, which is not the same as being off the
// menus.
std::optional<MenuTracker::Spot> MenuTracker::spot_at(POINT screen) const {
    for (std::size_t k = levels_.size(); k-- > 0;) {
        const Level& level = levels_[k];
        RECT shown{};
        if (!level.window)
            continue;
        GetWindowRect(level.window, &shown);
        if (!PtInRect(&shown, screen))
            continue;
        POINT p = screen;
        ScreenToClient(level.window, &p);
        if (const Menu* menu = find_menu(level.menu))
            for (std::size_t i = 0; i < menu->items.size(); ++i)
                if (PtInRect(&menu->items[i].rect, p))
                    return Spot{k, menu->items[i].is_separator() ? no_entry : int(i)};
        return Spot{k, no_entry};
    }
    if (!bar_mode_)
        return std::nullopt;
    for (int entry : bar_entries()) {
        RECT r = entry == system_box ? system_box_rect() : item_at(0, entry)->rect;
        RECT shown = on_screen(r);
        if (PtInRect(&shown, screen))
            return Spot{0, entry};
    }
    return std::nullopt;
}

void MenuTracker::on_mouse(const MSG& msg) {
    if (is_press(msg.message)) {
        button_down_ = true;
        on_press(msg.pt, msg.time);
    } else if (is_release(msg.message)) {
        button_down_ = false;
        on_release(msg.pt);
    } else if (msg.message == WM_MOUSEMOVE) {
        on_drag(msg.pt);
    }
}

std::optional<MenuTracker::Spot> MenuTracker::clicked_item(POINT screen) {
    auto spot = spot_at(screen);
    if (!spot)
        finish(std::nullopt);
    if (!spot || spot->index == no_entry)
        return std::nullopt;
    return spot;
}

void MenuTracker::on_press(POINT screen, DWORD time) {
    auto spot = clicked_item(screen);
    if (!spot)
        return;
    if (!is_bar(spot->level)) {
        // In a pop-up a press only moves the highlight and opens a submenu; the release chooses.
        // Pressing the highlighted item again leaves its open submenu alone.
        if (levels_[spot->level].selected != spot->index) {
            close_after(spot->level);
            select(spot->level, spot->index);
            if (popup_of(spot->level, spot->index))
                open(spot->level, false);
        }
        return;
    }
    int entry = spot->index;
    // Taken before anything is closed or selected below: true only if this very entry is
    // highlighted and its pop-up is showing.
    bool opened = levels_.front().selected == entry && levels_.size() > 1;
    if (entry == system_box) {
        // A second press on the system box soon after the first closes the window.
        if (opened && system_press_time_ && time - *system_press_time_ <= GetDoubleClickTime()) {
            finish(MenuChoice{SC_CLOSE, true});
            return;
        }
        // A first or late press starts the measure anew. With a double-click time of 500, presses
        // at 1000 and 1300 are 300 apart and give SC_CLOSE, while 1000 and 1600 only move the
        // start to 1600. The unsigned subtraction stays right when the clock wraps.
        system_press_time_ = time;
    }
    close_on_release_ = opened;
    if (!opened) {
        close_after(0);
        select(0, entry);
        open(0, false);
    }
}

void MenuTracker::on_drag(POINT screen) {
    // On a bar without an open pop-up, movement counts only with a button held, so a highlight set
    // by key stays put. Once a pop-up shows, the highlight follows the mouse without a button.
    if (!button_down_ && levels_.size() < 2 && bar_mode_)
        return;
    auto spot = spot_at(screen);
    std::size_t k = deepest_index();
    if (!spot) {
        if (!is_bar(k))
            select(k, no_entry); // off the menus: the last pop-up keeps no highlight
        return;
    }
    // Going on for the same item would close and reopen its pop-up at every small movement.
    if (spot->index == no_entry || levels_[spot->level].selected == spot->index)
        return;
    // Having reached another item, the mouse may come back to the first entry and let go there
    // without ending the menu.
    close_on_release_ = false;
    close_after(spot->level);
    select(spot->level, spot->index);
    open(spot->level, false);
}

void MenuTracker::on_release(POINT screen) {
    auto spot = clicked_item(screen);
    if (!spot)
        return;
    if (is_bar(spot->level) && close_on_release_) {
        finish(std::nullopt);
        return;
    }
    choose(spot->level, spot->index, true);
}

// ----- The keyboard ------------------------------------------------------------------------------

bool MenuTracker::on_key(WPARAM key) {
    // Keys act on the deepest level. k is 0 for the bar but also for a pop-up opened at a point,
    // so bar_mode_ has to tell them apart; Left does nothing in the latter.
    std::size_t k = deepest_index();
    int selected = levels_[k].selected;
    bool first_popup_of_bar = bar_mode_ && k == 1;
    switch (key) {
    case VK_MENU:
    case VK_F10:
        finish(std::nullopt);
        return true;
    case VK_ESCAPE:
        if (k == 0)
            finish(std::nullopt);
        else
            close_after(k - 1);
        return true;
    case VK_LEFT:
        if (k > 0 && !first_popup_of_bar)
            close_after(k - 1);
        else if (bar_mode_)
            move_in_bar(-1);
        return true;
    case VK_RIGHT:
        // On an item without a submenu, Right goes to the next entry of the bar, even from a
        // nested pop-up.
        if (!is_bar(k) && popup_of(k, selected))
            open(k, true);
        else if (bar_mode_)
            move_in_bar(1);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (!is_bar(k))
            move_in_popup(key == VK_DOWN ? 1 : -1);
        else if (selected != no_entry)
            open(0, true);
        return true;
    case VK_RETURN:
        if (selected != no_entry)
            choose(k, selected, false);
        return true;
    }
    return false;
}

void MenuTracker::on_character(char c) {
    std::size_t k = deepest_index();
    Level& level = levels_[k];
    const Menu* menu = find_menu(level.menu);
    char wanted = upper_case_1252(c);
    std::vector<int> matches;
    for (std::size_t i = 0; menu && i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // Bitmap and owner-drawn items have no text to search; the owner can still answer for them
        // through WM_MENUCHAR below.
        if (!item.is_separator() && !item.is_bitmap() && !item.is_owner_drawn() &&
            mnemonic_of(item.text) == wanted)
            matches.push_back(int(i));
    }
    if (matches.size() == 1) {
        select(k, matches.front());
        choose(k, matches.front(), false);
        return;
    }
    if (!matches.empty()) {
        // Several items share the letter: the next of them after the highlight.
        auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
        // matches is in ascending order, as upper_bound needs. With matches 1, 4 and 6, a
        // highlight on 4 goes to 6, one on 6 wraps to 1, and no_entry, being -1, gives 1. Nothing
        // is chosen yet.
        select(k, next == matches.end() ? matches.front() : *next);
        return;
    }
    UINT flags = (is_bar(k) ? 0 : MF_POPUP) | (level.system ? MF_SYSMENU : 0);
    LRESULT answer = SendMessage(owner_, WM_MENUCHAR, static_cast<BYTE>(c),
                                 MAKELPARAM(static_cast<WORD>(flags), level.menu.value()));
    // The owner may have ended the menu or closed this level while answering, so k is checked
    // before it is used again.
    if (done_ || k >= levels_.size())
        return;
    // The sign matters: an answer of 0xFFFF becomes -1, which is no_entry, and not item 65535.
    int index = static_cast<SHORT>(LOWORD(answer));
    switch (HIWORD(answer)) {
    case MNC_EXECUTE:
        if (is_selectable(k, index)) {
            select(k, index);
            choose(k, index, false);
        }
        break;
    case MNC_SELECT:
        if (is_selectable(k, index))
            select(k, index);
        break;
    case MNC_CLOSE:
        finish(std::nullopt);
        break;
    default:
        MessageBeep(0);
        break;
    }
}

void MenuTracker::move_in_bar(int step) {
    std::vector<int> entries = bar_entries();
    if (entries.empty())
        return;
    auto count = int(entries.size());
    auto at = std::find(entries.begin(), entries.end(), levels_.front().selected);
    // With nothing highlighted, the start lies just outside the list, so the first step lands on
    // the first or the last entry.
    int position = at == entries.end() ? (step > 0 ? -1 : count) : int(at - entries.begin());
    // The remainder keeps its sign in C++, hence the added count: with 4 entries, a step of -1
    // from position 0 gives -1, then 3.
    int next = entries[std::size_t(((position + step) % count + count) % count)];
    // Must be read before close_after(0), which takes the pop-ups away.
    bool reopen = levels_.size() > 1;
    close_after(0);
    select(0, next);
    if (reopen)
        open(0, true);
}

void MenuTracker::move_in_popup(int step) {
    std::size_t k = deepest_index();
    const Menu* menu = find_menu(levels_[k].menu);
    if (!menu || menu->items.empty())
        return;
    auto count = int(menu->items.size());
    int from = levels_[k].selected == no_entry ? (step > 0 ? -1 : count) : levels_[k].selected;
    // Tries each item once, wrapping at the ends and passing over those that cannot be selected.
    // With 5 items and the highlight on 3, Down tries 4, then 0. If none can be selected, the
    // highlight stays as it is.
    for (int t = 1; t <= count; ++t) {
        int i = ((from + step * t) % count + count) % count;
        if (is_selectable(k, i)) {
            select(k, i);
            return;
        }
    }
}

} // namespace kx::platform
