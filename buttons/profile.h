// The bar's private profile file: the section "Coordinates" for the bar's settings and the sections
// "BUTTON 1" to "BUTTON 8" for the buttons. Numbers are written as "0%d", last runs as "%ld".
#pragma once

#include "bar_data.h"

constexpr const char* kDefaultProfile = "Buttons.ini";

// Reads every setting and button that the file has; what it lacks keeps the value in memory (for
// the bar's place, the default of the orientation read). The size variant becomes the
// orientation's default and the timer dialog's place the button dialog's.
void ReadProfile(LPCSTR file, BarSettings& settings, ButtonRecords& buttons);

// Each FALSE when the file could not be written.
BOOL WriteCoordinates(LPCSTR file, BarSettings& settings);
BOOL WriteButton(LPCSTR file, int index, const ButtonRecord& button);
