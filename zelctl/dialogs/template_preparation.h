// The preparation that the four dialog functions share: the template is copied from the resources
// without its windowless items, which go into the library's pending chains for the dialog that is
// made from the copy to take over.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace zel {

enum class Preparation {
    ready,       // the copy is in `block`
    busy,        // another prepared dialog has not taken its chains yet: nothing was loaded
    no_template, // missing, without items, or not readable to its end: `block` is 0
};

struct PreparedTemplate {
    Preparation outcome;
    HGLOBAL block;
};

PreparedTemplate prepare_template(HINSTANCE instance, LPCSTR name);
// The copy of one template's bytes; windowless items go to the pending chains only when the
// template names a library dialog class. No template: 0, with nothing pending.
HGLOBAL copy_template(std::span<const std::uint8_t> bytes);
// After the Windows function returned: frees the copy, and any chains that no dialog took over.
void finish_template(const PreparedTemplate& prepared);

} // namespace zel
