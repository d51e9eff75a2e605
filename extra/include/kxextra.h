// KXEXTRA: collections, data objects, editing, standard dialogs, MDI, printing and graphics.
#pragma once

#include <kxcore.h>

#include <collections/collections.h>
#include <data/data.h>
#include <edit/edit.h>
#include <graphics/graphics.h>
