// A plain window of the host task that records every message dispatched to it.
#pragma once

#include "session_fixture.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace kxtest {

using Received = std::vector<std::pair<UINT, WPARAM>>;

class RecordingWindowTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND window;
    static Received received;

private:
    static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace kxtest
