// Reaching a dialog's controls by identifier: their messages, texts, numbers and check marks.
#include "entry_points.h"
#include "user/dialogs/dialog_groups.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// A decimal number with blanks around it and a minus sign when signed; none when the text is
// anything else or the number does not fit 16 bits.
std::optional<long long> number_of(const char* text, bool is_signed) {
    while (is_blank(*text))
        ++text;
    bool negative = is_signed && *text == '-';
    if (negative)
        ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return std::nullopt;
    long long value = 0;
    constexpr long long limit = std::numeric_limits<WORD>::max();
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        if ((value = value * 10 + (*text - '0')) > limit)
            return std::nullopt;
    while (is_blank(*text))
        ++text;
    if (*text)
        return std::nullopt;
    if (negative)
        value = -value;
    bool fits = is_signed
                    ? value >= std::numeric_limits<SHORT>::min() && value <= std::numeric_limits<SHORT>::max()
                    : value <= limit;
    return fits ? std::optional(value) : std::nullopt;
}

} // namespace

LRESULT kx::api::SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = ::GetDlgItem(dialog, id);
    return control ? ::SendMessage(control, message, wParam, lParam) : 0;
}

void kx::api::SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    ::SetWindowText(::GetDlgItem(dialog, id), text);
}

int kx::api::GetDlgItemText(HWND dialog, int id, LPSTR text, int maxCount) {
    if (text && maxCount > 0)
        text[0] = '\0';
    return ::GetWindowText(::GetDlgItem(dialog, id), text, maxCount);
}

void kx::api::SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", isSigned ? int(static_cast<SHORT>(value)) : int(value));
    ::SetDlgItemText(dialog, id, text);
}

UINT kx::api::GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char text[64];
    auto value = ::GetDlgItemText(dialog, id, text, sizeof text) < int(sizeof text) - 1
                     ? number_of(text, isSigned)
                     : std::nullopt;
    if (translated)
        *translated = value.has_value();
    return value ? static_cast<UINT>(*value) : 0;
}

void kx::api::CheckDlgButton(HWND dialog, int id, UINT check) {
    ::SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT kx::api::IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Every button of the range is told whether it is the one checked, in the dialog's order.
void kx::api::CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (HWND c : kx::platform::child_windows(dialog))
        if (int id = ::GetDlgCtrlID(c); id >= firstId && id <= lastId)
            ::SendMessage(c, BM_SETCHECK, id == checkId, 0);
}
