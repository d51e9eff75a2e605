// Application and windows.
#pragma once

#include <kx/core/app/kxaccel.h>
#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxcaret.h>
#include <kx/core/app/kxcontrol.h>
#include <kx/core/app/kxcursor.h>
#include <kx/core/app/kxdialog.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxlistbox.h>
#include <kx/core/app/kxmenu.h>
#include <kx/core/app/kxmodule.h>
#include <kx/core/app/kxscrollbar.h>
#include <kx/core/app/kxtimer.h>
#include <kx/core/app/kxwinclass.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/app/kxwinkinds.h>
#include <kx/core/app/kxwinlist.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>
