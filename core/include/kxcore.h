// KXCORE: the object model, application and windows, graphics devices.
#pragma once

#include <windows.h>

#include <kx/core/app/app.h>
#include <kx/core/gfx/gfx.h>
#include <kx/core/object/object.h>
