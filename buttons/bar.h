// The bar: a modal dialog without owner, opened again after a change of size or orientation.
#pragma once

#include <windows.h>

// Runs the bar until it is closed. FALSE when its dialog could not be made.
BOOL RunBar();
