// Graphics devices and drawing tools.
#pragma once

#include <gfx/kxappres.h>
#include <gfx/kxbitmap.h>
#include <gfx/kxbrush.h>
#include <gfx/kxdevcaps.h>
#include <gfx/kxdevice.h>
#include <gfx/kxdispdev.h>
#include <gfx/kxfont.h>
#include <gfx/kxfontlist.h>
#include <gfx/kxicon.h>
#include <gfx/kxmemdev.h>
#include <gfx/kxpen.h>
#include <gfx/kxpolyline.h>
#include <gfx/kxwindev.h>
