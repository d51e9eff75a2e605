// Object model and run-time services.
#pragma once

#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxdispobj.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxlimits.h>
#include <kx/core/object/kxlist.h>
#include <kx/core/object/kxmem.h>
#include <kx/core/object/kxmsgbox.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrect.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxrender.h>
#include <kx/core/object/kxrenderfmt.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstring.h>
#include <kx/core/object/kxstrutl.h>
#include <kx/core/object/kxtypes.h>
