// The state of one COMBOBOX window and what it does: its edit and list parts, the drop-down list
// as a pop-up, and the notifications to its parent.
#pragma once

#include <win/controls.h>
#include <win/gdi.h>

#include <string>

namespace kx::platform::combo {

// The identifiers of the parts, as Windows gives them.
inline constexpr int list_id = 1000;
inline constexpr int edit_id = 1001;

class ComboBox {
public:
    ComboBox(HWND window, const CREATESTRUCT& cs);

    HWND window;
    DWORD style;
    HWND edit; // none for CBS_DROPDOWNLIST
    HWND list;
    int drop_height = 0; // of the whole box while the list is down
    int field_height = 0;
    HFONT font;
    bool focused = false;
    bool dropped = false;
    bool extended_ui = false;
    bool syncing = false; // the edit is being given the selection's text: no CBN_EDITCHANGE

    int kind() const { return static_cast<int>(style & 0x0003); }
    bool simple() const { return kind() == CBS_SIMPLE; }
    bool has_list_popup() const { return !simple(); }
    RECT button() const; // the arrow of a drop-down box, client coordinates

    void create_parts(HINSTANCE instance);
    void lay_out();
    void set_font(HFONT new_font);

    void drop(bool by_mouse);
    void close(bool accepted);
    void toggle(bool by_mouse) { dropped ? close(true) : drop(by_mouse); }

    int selection() const;
    std::string selected_text() const;
    void show_selection(); // the edit (or the field) shows the selected item
    void select(int index, bool by_user);

    void focus_arrived();
    void focus_left();
    // Keys the combo box answers itself: moves in the list, dropping and closing; false when
    // the key is not one of them.
    bool key_down(WPARAM key, bool alt);

    void paint(HDC hdc);
    void notify(int code) const;
};

ComboBox* combo_of(HWND window);

// The pop-up list's mouse while it is down: presses, moves and releases over it or anywhere else.
void list_mouse(ComboBox& combo, UINT message, POINT list_point);

} // namespace kx::platform::combo
