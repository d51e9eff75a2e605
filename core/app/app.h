// Application and windows.
#pragma once

#include <app/kxaccel.h>
#include <app/kxapplication.h>
#include <app/kxevent.h>
#include <app/kxlibrary.h>
#include <app/kxmodule.h>
#include <app/kxwinref.h>
