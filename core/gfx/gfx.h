// Graphics devices and drawing tools.
#pragma once

#include <kx/core/gfx/kxappres.h>
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxdevcaps.h>
#include <kx/core/gfx/kxdevice.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxfont.h>
#include <kx/core/gfx/kxfontlist.h>
#include <kx/core/gfx/kxicon.h>
#include <kx/core/gfx/kxmemdev.h>
#include <kx/core/gfx/kxpen.h>
#include <kx/core/gfx/kxpolyline.h>
#include <kx/core/gfx/kxwindev.h>
