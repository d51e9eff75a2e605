// KXCORE: the object model, application and windows, graphics devices.
#pragma once

#include <windows.h>

#include <object/object.h>
#include <app/app.h>
#include <gfx/gfx.h>
