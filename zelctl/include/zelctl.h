// ZELCTL: three-dimensional controls and dialog styling.
#pragma once

#include <windows.h>
