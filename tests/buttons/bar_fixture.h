// A session that runs BUTTONS, driven as a user would: through the mouse, the keyboard and the
// session clock (virtual; it starts on Sunday 4 April 1993 at 8:59).
#pragma once

#include "session_fixture.h"

#include <initializer_list>
#include <string>

namespace buttons_test {

class BarTest : public kxtest::SessionTest {
protected:
    kxhost::SessionOptions options() const override;

    // The profile file Buttons.ini of the Windows directory, as bytes.
    void WriteProfile(const std::string& text);
    std::string ProfileBytes() const;
    std::string ProfileValue(const char* section, const char* key) const;

    // Starts BUTTONS with a command line and runs it until it waits; its bar, or none.
    HWND StartBar(const char* commandLine = "");
    // The bar that runs now (it is made anew at each restart); none once it is closed.
    HWND Bar() const;
    // Activates a window with a click on its caption.
    void Activate(HWND window);
    // Closes the bar as Escape does and runs BUTTONS to its end: its exit code.
    int CloseBar();

    // Clicks the middle of a dialog's control, holding the keys given.
    void Click(HWND dialog, int id, std::initializer_list<UINT> held = {});
    // Replaces the text of an edit control as typed.
    void Retype(HWND dialog, int id, const std::string& text);
    std::string TextOf(HWND dialog, int id) const;
    // The open dialog of that caption, or none.
    HWND Dialog(const char* caption) const;
    // Opens the system menu of the bar with Alt+Space and chooses an item by its mnemonic.
    void ChooseFromSystemMenu(char mnemonic);

    // Moves the session clock on in steps of the bar's ticks, which the platform does not make up
    // for when the clock jumps.
    void RunFor(DWORD milliseconds);

    // The captions of the message boxes shown so far.
    std::vector<std::string> BoxCaptions() const;

    HINSTANCE buttons_;
};

// A window's caption and its rectangle on the screen.
std::string CaptionOf(HWND window);
RECT RectOf(HWND window);

// Tests of pictures: a window as it shows on the screen, against data/<name>.png.
void ExpectWindowMatches(HWND window, const std::string& name);

} // namespace buttons_test
