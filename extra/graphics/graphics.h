// Graphic objects: graphics that draw, erase, hit-test and store themselves, and the graphic list.
#pragma once

#include <graphics/kxbitmapgraphic.h>
#include <graphics/kxcompound.h>
#include <graphics/kxdrawgraphic.h>
#include <graphics/kxgraphic.h>
#include <graphics/kxgraphiclist.h>
#include <graphics/kxpointshapes.h>
#include <graphics/kxradialshapes.h>
#include <graphics/kxrectshapes.h>
#include <graphics/kxshape.h>
#include <graphics/kxtextgraphic.h>
