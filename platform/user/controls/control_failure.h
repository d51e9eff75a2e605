// A control's procedure that answers its own allocation failures: a message that it could not
// handle for want of memory gets the control's ERRSPACE answer (and the parent its notification),
// whoever called the procedure (call_window, CallWindowProc from a subclass, a combo box).
#pragma once

#include "boundary/entry.h"
#include "user/message_failure.h"

#include <windows.h>

namespace kx::platform {

// `failure(window, message)` answers the message; it may tell the parent.
template <class Handle, class Failure>
LRESULT handle_or_answer(Handle&& handle, Failure&& failure, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    LRESULT result = 0;
    if (boundary::runs_out_of_memory([&] { result = handle(window, message, wParam, lParam); }))
        return failure(window, message);
    return result;
}

} // namespace kx::platform
