// The state of each window of a control class, made when the window is and gone with it.
#pragma once

#include "kernel/session.h"

#include <win/types.h>

#include <map>
#include <memory>

namespace kx::platform {

template <class State> struct ControlStates { std::map<WORD, std::unique_ptr<State>> by_window; };

template <class State> State* find_state(HWND window) {
    auto& states = session_local<ControlStates<State>>().by_window;
    auto found = states.find(window.value());
    return found == states.end() ? nullptr : found->second.get();
}

template <class State, class... Args> State& make_state(HWND window, Args&&... args) {
    auto state = std::make_unique<State>(window, std::forward<Args>(args)...);
    auto& slot = session_local<ControlStates<State>>().by_window[window.value()];
    slot = std::move(state);
    return *slot;
}

template <class State> void drop_state(HWND window) {
    auto& states = session_local<ControlStates<State>>().by_window;
    auto found = states.find(window.value());
    if (found == states.end())
        return;
    std::unique_ptr<State> gone = std::move(found->second); // a destructor may look for others
    states.erase(found);
}

} // namespace kx::platform
