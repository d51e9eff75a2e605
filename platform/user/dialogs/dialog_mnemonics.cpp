/*
 * Finds the control whose text marks a given letter with '&' and acts on it according to its
 * WM_GETDLGCODE answer. The search starts after the control with the focus, so when several
 * controls share a letter, pressing it again goes on to the next of them. Hidden and disabled
 * controls are passed over.
 */
#include "user/dialogs/dialog_mnemonics.h"

#include "kernel/profile_text.h"
#include "user/controls/control_support.h"
#include "user/dialogs/dialog_focus.h"
#include "user/dialogs/dialog_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kx::platform {
namespace {

bool usable(HWND control) {
    return (style_of(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool has_mnemonic(HWND control, UINT code, char wanted) {
    // With SS_NOPREFIX a static shows '&' as it is, so it has no mnemonic. DLGC_STATIC is tested
    // first because the same style bit means something else in other classes.
    if ((code & DLGC_STATIC) && (style_of(control) & SS_NOPREFIX))
        return false;
    char text[256];
    int length = GetWindowText(control, text, sizeof text);
    auto mnemonic = mnemonic_of(std::string_view(text, std::size_t(std::max(length, 0))));
    return mnemonic && upper_case_1252(*mnemonic) == upper_case_1252(wanted);
}

// The dialog's controls in z-order, starting after `from` and wrapping round to it.
std::vector<HWND> controls_after(HWND dialog, HWND from) {
    std::vector<HWND> controls = child_windows(dialog);
    auto at = std::find(controls.begin(), controls.end(), from);
    // With children A, B, C, D and the focus in B, the order becomes C, D, A, B. A window that is
    // not among them leaves the z-order unchanged.
    if (at != controls.end())
        std::rotate(controls.begin(), at + 1, controls.end());
    return controls;
}

// A click of the mouse at the button's corner: it takes the focus and acts as it would for the user.
void click(HWND dialog, HWND button) {
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessage(button, WM_LBUTTONUP, 0, 0);
    // The button's command may have closed the dialog, so it is tested before the default look is
    // updated.
    if (IsWindow(dialog))
        show_default_button(dialog, GetFocus());
}

} // namespace

std::optional<char> mnemonic_of(std::string_view text) {
    // "Save && E&xit" gives 'x': the pair is skipped as a whole, so its second '&' does not mark
    // the blank. A '&' at the very end marks nothing.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return text[i + 1];
            ++i;
        }
    return std::nullopt;
}

bool press_mnemonic(HWND dialog, HWND focus, char character) {
    std::vector<HWND> controls = controls_after(dialog, dialog_child_of(dialog, focus));
    for (auto c = controls.begin(); c != controls.end(); ++c) {
        UINT code = dialog_code(*c);
        if (!usable(*c) || !has_mnemonic(*c, code, character))
            continue;
        if (code & DLGC_STATIC) {
            // Looks only at the controls after the static in the rotated order. When none can take
            // the focus it stays where it is, yet the key counts as handled.
            auto next = std::find_if(c + 1, controls.end(),
                                     [](HWND h) { return usable(h) && !(dialog_code(h) & DLGC_STATIC); });
            if (next != controls.end())
                set_dialog_focus(dialog, *next);
        } else if (code & DLGC_BUTTON) {
            click(dialog, *c);
        } else {
            set_dialog_focus(dialog, *c);
        }
        return true;
    }
    return false;
}

} // namespace kx::platform
