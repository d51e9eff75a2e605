// Data objects: dependent data and its updaters, memory blocks and values.
#pragma once

#include <data/kxdepdata.h>
#include <data/kxfloat.h>
#include <data/kxinteger.h>
#include <data/kxmemdata.h>
#include <data/kxnumber.h>
#include <data/kxupdater.h>
#include <data/kxupdlist.h>
