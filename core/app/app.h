// Application and windows.
#pragma once

#include <app/kxaccel.h>
#include <app/kxapplication.h>
#include <app/kxevent.h>
#include <app/kxlibrary.h>
#include <app/kxmodule.h>
#include <app/kxwinclass.h>
#include <app/kxwindow.h>
#include <app/kxwinkinds.h>
#include <app/kxwinlist.h>
#include <app/kxwinref.h>
#include <app/kxwndproc.h>
