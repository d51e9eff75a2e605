// The window procedures of the library's controls as far as they share the library's set-up: each
// has its attribute block (and so keeps the defaults table alive) from WM_CREATE to WM_DESTROY.
// Their painting and input are not built yet: until they are, each control behaves as the default
// window procedure does, and the check boxes, radio buttons, push buttons, statics, canvases,
// meters, spin controls and the tool bar replace `base_behaviour` here one by one.
#include "controls/pending_procedures.h"

#include "setup/attributes.h"

#include <kx/zelctl/cpexports.h>

namespace {

LRESULT base_behaviour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        zel::create_attributes(window);
        break;
    case WM_DESTROY:
        zel::free_attributes(window);
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

LRESULT CPCHECKBOXWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPRADIOBUTTONWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPSTATICWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPCANVASWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPBUTTONWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPMETERWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

LRESULT CPSPINWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

namespace zel {

LRESULT tool_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return base_behaviour(window, message, wParam, lParam);
}

} // namespace zel
