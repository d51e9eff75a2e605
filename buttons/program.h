// The state of the running bar, shared by the bar and its dialogs; it survives restarts of the bar.
#pragma once

#include "bar_data.h"

#include <string>

struct Program {
    HINSTANCE instance;
    std::string profile;     // the profile file: the command line, else "Buttons.ini"
    BOOL keepOnTopSupported; // Windows 3.10 and later
    BarSettings settings;
    ButtonRecords buttons;
    char chosenScript[256]; // the open-file dialog's last choice, offered again
    BOOL unlocked;          // the password was entered; until the program ends
    BOOL quit;              // the bar was closed, not restarted
    HWND bar;               // the bar while it is open
};

Program& TheProgram();

// Writes a button's section, and says so when the file could not be written.
void SaveButton(int index);

// Moves a dialog to a screen position, its size unchanged; and where a dialog is now.
void PlaceWindow(HWND window, POINT position);
// The same, moved left or up where needed to keep its right and bottom edges 5 pixels inside the
// screen: for dialogs at places remembered from an earlier run, perhaps on a larger screen.
void PlaceInsideScreen(HWND window, POINT position);
POINT PositionOf(HWND window);
// Centres a dialog on the screen.
void CentreWindow(HWND window);
