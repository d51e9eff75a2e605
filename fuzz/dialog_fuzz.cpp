// Dialog templates from the input, in a global block of exactly that size whose slack past the
// input holds no zero: CreateDialogIndirect and DialogBoxIndirect must read nothing beyond the
// block, and a template refused, or a dialog made, painted, tabbed through and destroyed, must
// leave no window and no drawing object behind. ZELCTL's copy of the template (its windowless
// items moved out) reads nothing beyond the input either, and the dialog made from the copy frees
// every item.
#include "dialogs/template_preparation.h"
#include "gdi/gdi_state.h"
#include "setup/library_state.h"
#include "user/system_colours.h"
#include "user/window.h"

#include <kx/zelctl/cpexports.h>
#include <kxhost.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

std::size_t window_count() {
    std::size_t count = 0;
    kx::platform::window_manager().for_each([&](HWND, kx::platform::Window&) { ++count; });
    return count;
}

LRESULT CALLBACK dialog_procedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG; // the first tab stop takes the focus
}

HGLOBAL block_of(const std::uint8_t* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    std::memset(bytes, 0xFF, GlobalSize(block));
    if (size)
        std::memcpy(bytes, data, size);
    GlobalUnlock(block);
    return block;
}

// One session for the run. What lives as long as the session is made at boot (the system colours'
// brushes, the system classes and their cursor, by a first dialog made, painted and destroyed), so
// that every input starts from the same count.
kxhost::Session& session() {
    static auto* booted = [] {
        auto* made = new kxhost::Session(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
        made->load_library("ZELCTL");
        // ZELCTL's icon, loaded with its defaults, stays with the library.
        CPREGISTERDEFAULTS();
        CPRELEASEDEFAULTS();
        static const std::uint8_t button_dialog[] = {0, 0, 0x88, 0x80, 1, 0,    0,    0,   0,   40, 0,  20,
                                                     0, 0, 0,    0,    0, 0,    0,    0,   30,  0,  10, 0,
                                                     1, 0, 0,    0,    1, 0x50, 0x80, 'O', 'K', 0,  0};
        for (int colour = COLOR_SCROLLBAR; colour <= COLOR_BTNHIGHLIGHT; ++colour)
            kx::platform::system_brush(colour);
        HGLOBAL block = block_of(button_dialog, sizeof button_dialog);
        HWND dialog =
            CreateDialogIndirect(made->host_instance(), GlobalLock(block), HWND(), &dialog_procedure);
        ShowWindow(dialog, SW_SHOWNA);
        UpdateWindow(dialog);
        DestroyWindow(dialog);
        GlobalUnlock(block);
        GlobalFree(block);
        return made;
    }();
    return *booted;
}

} // namespace

// A dialog made from the template at the address, painted, tabbed through and destroyed.
void run_modeless(HINSTANCE instance, const void* dialog_template) {
    HWND dialog = CreateDialogIndirect(instance, dialog_template, HWND(), &dialog_procedure);
    if (!dialog)
        return;
    ShowWindow(dialog, SW_SHOWNA);
    UpdateWindow(dialog);
    MSG tab{GetFocus() ? GetFocus() : dialog, WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {}};
    IsDialogMessage(dialog, &tab);
    DestroyWindow(dialog);
}

// The input copied exactly, so that a read past its end is one past the allocation.
void run_zelctl_copy(HINSTANCE instance, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> exact(data, data + size);
    const zel::PreparedTemplate prepared{zel::Preparation::ready, zel::copy_template(exact)};
    if (prepared.block) {
        run_modeless(instance, GlobalLock(prepared.block));
        GlobalUnlock(prepared.block);
    }
    zel::finish_template(prepared);
    require(!zel::library().pending_canvases && !zel::library().pending_statics);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HINSTANCE instance = session().host_instance();
    std::size_t windows = window_count(), objects = kx::platform::gdi().objects.size();
    HGLOBAL block = block_of(data, size);

    run_modeless(instance, GlobalLock(block));
    GlobalUnlock(block);
    require(window_count() == windows);
    run_zelctl_copy(instance, data, size);
    require(window_count() == windows);

    // The host's modal loop ends as soon as it has nothing to do.
    DialogBoxIndirect(instance, block, HWND(), &dialog_procedure);
    require(window_count() == windows);
    GlobalFree(block);
    require(kx::platform::gdi().objects.size() == objects);
    return 0;
}
