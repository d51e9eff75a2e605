// Sessions with the icon tests' library ICONTEST loaded, and the screen to draw icons on.
#pragma once

#include "session_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace kxtest {

// Fills `area` of the screen with the background, draws the icon at its top left corner and gives
// the area back as rows of characters: the legend's colours as their characters, others as '?'.
std::vector<std::string> DrawnIcon(HICON icon, const RECT& area, COLORREF background,
                                   const std::map<COLORREF, char>& legend);
// Whether DrawIcon draws the icon.
bool Draws(HICON icon);

// A session with ICONTEST loaded; derived fixtures may choose the display.
template <class Session> class WithIconModule : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        module = this->session().load_library("ICONTEST");
        ASSERT_GE(module.value(), 32);
    }
    void TearDown() override {
        this->session().free_library(module);
        Session::TearDown();
    }

    HINSTANCE module;
};

} // namespace kxtest
