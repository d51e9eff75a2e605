// Data objects: dependent data and its updaters, memory blocks and values.
#pragma once

#include <kx/extra/data/kxclipbrd.h>
#include <kx/extra/data/kxdepdata.h>
#include <kx/extra/data/kxfloat.h>
#include <kx/extra/data/kxinteger.h>
#include <kx/extra/data/kxmemdata.h>
#include <kx/extra/data/kxnumber.h>
#include <kx/extra/data/kxupdater.h>
#include <kx/extra/data/kxupdlist.h>
