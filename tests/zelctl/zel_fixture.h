// A session with ZELCTL loaded, whose host module holds the test templates (zeltest.rc).
#pragma once

#include "session_fixture.h"

#include <kxhost_display.h>
#include <zelctl.h>

#include <functional>
#include <optional>

namespace zeltest {

// What the test's dialog procedure answers; none: FALSE.
using DialogAnswer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class ZelTest : public kxtest::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HINSTANCE host() { return session().host_instance(); }
    // A modeless dialog of a host template through CREATEDIALOG, shown and painted.
    HWND open(const char* name);
    std::vector<HWND> children(HWND window) const;
    // The client area of a window as the screen shows it.
    kxhost::Image client_image(HWND window) const;

    HINSTANCE zelctl;
    static DialogAnswer answer;

private:
    static LRESULT CALLBACK dialog_procedure(HWND, UINT, WPARAM, LPARAM);
};

} // namespace zeltest
