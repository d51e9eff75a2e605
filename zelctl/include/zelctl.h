// ZELCTL: three-dimensional controls and dialog styling.
#pragma once

#include <kx/zelctl/cpexports.h>
#include <kx/zelctl/export.h>

#include <windows.h>
