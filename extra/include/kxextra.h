// KXEXTRA: collections, data objects, editing, standard dialogs, MDI, printing and graphics.
#pragma once

#include <kxcore.h>

#include <kx/extra/collections/collections.h>
