// Object model and run-time services.
#pragma once

#include <object/kxdiag.h>
#include <object/kxdispobj.h>
#include <object/kxformat.h>
#include <object/kxmsgbox.h>
#include <object/kxobject.h>
#include <object/kxstrutl.h>
#include <object/kxtypes.h>
