// The system colours of the Windows 3.1 default colour scheme.
#include <win/gdi.h>
#include <win/user.h>

#include <iterator>

namespace {

constexpr COLORREF default_colours[] = {
    RGB(192, 192, 192), // scroll bar
    RGB(192, 192, 192), // background (desktop)
    RGB(0, 0, 128),     // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(255, 255, 232), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(0, 0, 0),       // inactive caption text
    RGB(255, 255, 255), // button highlight
};

} // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= int(std::size(default_colours)))
        return 0;
    return default_colours[index];
}
