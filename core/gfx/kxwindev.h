// What the drawing tools need of window objects.
#pragma once

class KxDisplayDevice;
class KxWindow;

// The display device that a window draws through; null for a null window.
KxDisplayDevice* KxWindowDevice(KxWindow* window);
