// Graphic objects: graphics that draw, erase, hit-test and store themselves, and the graphic list.
#pragma once

#include <kx/extra/graphics/kxbitmapgraphic.h>
#include <kx/extra/graphics/kxcompound.h>
#include <kx/extra/graphics/kxdrawgraphic.h>
#include <kx/extra/graphics/kxgraphic.h>
#include <kx/extra/graphics/kxgraphiclist.h>
#include <kx/extra/graphics/kxpointshapes.h>
#include <kx/extra/graphics/kxradialshapes.h>
#include <kx/extra/graphics/kxrectshapes.h>
#include <kx/extra/graphics/kxshape.h>
#include <kx/extra/graphics/kxtextgraphic.h>
