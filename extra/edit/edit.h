// Editing: the text store and the undo history under the text editor.
#pragma once

#include <kx/extra/edit/kxtext.h>
#include <kx/extra/edit/kxtxtundo.h>
