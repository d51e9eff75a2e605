// KXEXTRA: collections, data objects, editing, standard dialogs, MDI, printing and graphics.
#pragma once

#include <kxcore.h>

#include <kx/extra/collections/collections.h>
#include <kx/extra/data/data.h>
#include <kx/extra/edit/edit.h>
#include <kx/extra/graphics/graphics.h>
