// What the drawing tools need of window objects.
#pragma once

#include <kx/core/export.h>

class KxDisplayDevice;
class KxWindow;

// The display device that a window draws through; null for a null window.
KXCORE_API KxDisplayDevice* KxWindowDevice(KxWindow* window);
