// BWCC's look: grey faces between light and shadow edges, in the system's button colours.
#pragma once

#include <windows.h>

namespace kx::platform {

void bor_fill(HDC hdc, const RECT& area, int colour);
// Edges `width` pixels deep inside `area`: light above and left and shadow below and right when
// raised, the other way round when sunken.
void bor_edges(HDC hdc, const RECT& area, bool raised, int width);
RECT bor_inset(const RECT& area, int by);

// The window procedures of the classes.
LRESULT bor_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT bor_button_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT bor_check_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT bor_radio_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT bor_shade_procedure(HWND shade, UINT message, WPARAM wParam, LPARAM lParam);

// How the button classes draw.
void paint_bor_button(HWND button, HDC hdc, UINT action);
void paint_bor_check(HWND button, HDC hdc, UINT action);

} // namespace kx::platform
