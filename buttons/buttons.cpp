// The button bar program.
#include <windows.h>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
