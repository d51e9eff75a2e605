// Tracking a menu: the modal loop, in the task of the window that owns the menu, that opens and
// closes pop-ups and moves the highlight as the mouse and keys tell it, until an item is chosen or
// the menu is left. Other messages of the task (painting, timers, posted messages) are dispatched
// meanwhile, and the owner is told WM_ENTERIDLE whenever the loop waits.
#pragma once

#include "user/menu.h"

#include <optional>
#include <vector>

namespace kx::platform {

struct MenuChoice {
    WORD command;
    bool system; // from the system menu: WM_SYSCOMMAND, else WM_COMMAND
};

class MenuTracker {
public:
    // A window's menu bar, with its system box as an entry left of the first item when the window
    // has a system menu.
    explicit MenuTracker(HWND owner);
    // A pop-up shown at a point of the screen (TrackPopupMenu); TPM_RIGHTBUTTON lets the right
    // button choose too.
    MenuTracker(HWND owner, HMENU popup, UINT flags);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool has_entries() const;

    // Ways in: a button pressed on the bar or the system box; a key (0 for Alt or F10 alone, ' '
    // for the system menu, else a mnemonic of the bar); a pop-up opened at a point.
    void start_by_press(POINT screen);
    void start_by_key(char key);
    void start_popup(POINT at);

    // The loop, until the menu is left; the chosen item, if any. The menu is closed on return.
    std::optional<MenuChoice> run();

private:
    static constexpr int no_entry = -1;
    static constexpr int system_box = -2; // the bar's entry for the system menu

    struct Level {
        HMENU menu;
        HWND window; // the pop-up's window; none for the bar
        bool system; // part of the system menu
        int selected = no_entry;
    };
    struct Spot {
        std::size_t level;
        int index; // no_entry: on the pop-up but on no item
    };

    bool is_bar(std::size_t level) const { return bar_mode_ && level == 0; }
    Level& deepest() { return levels_.back(); }
    std::size_t deepest_index() const { return levels_.size() - 1; }
    const MenuItem* item_at(std::size_t level, int index) const;
    HMENU popup_of(std::size_t level, int index) const;
    bool is_selectable(std::size_t level, int index) const;
    RECT system_box_rect() const; // window coordinates
    RECT on_screen(const RECT& in_window) const;

    // The highlight, the pop-ups and the end.
    void send_init_menu();
    void select(std::size_t level, int index);
    void set_highlight(std::size_t level, int index, bool on);
    void tell_selection(std::size_t level, int index);
    bool open(std::size_t level, bool select_first);
    void close_after(std::size_t level);
    void choose(std::size_t level, int index, bool by_mouse);
    void finish(std::optional<MenuChoice> choice);
    void close_all();
    POINT popup_place(std::size_t level, int index, RECT& alongside) const;

    // Input.
    std::optional<Spot> spot_at(POINT screen) const;
    // The item a press or release is on; none off the menus, which ends them, or on no item.
    std::optional<Spot> clicked_item(POINT screen);
    void on_mouse(const MSG& msg);
    void on_press(POINT screen, DWORD time);
    void on_release(POINT screen);
    void on_drag(POINT screen);
    bool on_key(WPARAM key); // false for a key that is to type a character
    void on_character(char c);
    void move_in_bar(int step);
    void move_in_popup(int step);
    std::vector<int> bar_entries() const;
    bool is_press(UINT message) const;
    bool is_release(UINT message) const;

    HWND owner_;
    HMENU bar_;
    HMENU system_;
    bool bar_mode_;
    UINT buttons_ = MK_LBUTTON; // the buttons that track the menu
    std::vector<Level> levels_;
    bool button_down_ = false;
    bool close_on_release_ = false;          // a second press on the entry whose pop-up is open
    std::optional<DWORD> system_press_time_; // the press on the system box, for double clicks
    bool system_box_inverted_ = false;
    bool done_ = false;
    std::optional<MenuChoice> choice_;
};

} // namespace kx::platform
