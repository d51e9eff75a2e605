// The Windows 3.x API as the framework sees it, provided by the platform stand-in.
#pragma once

#include <win/types.h>
#include <win/kernel.h>
#include <win/atom.h>
#include <win/tempfile.h>
#include <win/memory.h>
#include <win/dosfile.h>
#include <win/resource.h>
#include <win/profile.h>
#include <win/user.h>
#include <win/menu.h>
#include <win/dialog.h>
#include <win/button.h>
#include <win/static.h>
#include <win/controls.h>
#include <win/rect.h>
#include <win/clipboard.h>
#include <win/gdi.h>
