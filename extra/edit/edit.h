// Editing: the text store and the undo history under the text editor.
#pragma once

#include <edit/kxtext.h>
#include <edit/kxtxtundo.h>
