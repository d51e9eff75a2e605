// Object model and run-time services.
#pragma once

#include <object/kxcolor.h>
#include <object/kxdiag.h>
#include <object/kxdispobj.h>
#include <object/kxfile.h>
#include <object/kxformat.h>
#include <object/kxlimits.h>
#include <object/kxlist.h>
#include <object/kxmsgbox.h>
#include <object/kxobject.h>
#include <object/kxposition.h>
#include <object/kxrect.h>
#include <object/kxrectangle.h>
#include <object/kxrender.h>
#include <object/kxrenderfmt.h>
#include <object/kxresid.h>
#include <object/kxsize.h>
#include <object/kxsllist.h>
#include <object/kxstring.h>
#include <object/kxstrutl.h>
#include <object/kxtypes.h>
