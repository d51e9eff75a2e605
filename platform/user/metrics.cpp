// System metrics of a Windows 3.1 VGA display.
#include "entry_points.h"
#include "kernel/session.h"

#include <win/user.h>

using namespace kx::platform;

// Answers most indexes with fixed values, while the screen and full-screen sizes follow the
// session's screen_width and screen_height; an index without a case gives 0.
int kx::api::GetSystemMetrics(int index) {
    const auto& options = session_options();
    switch (index) {
    case SM_CXSCREEN:
        return options.screen_width;
    case SM_CYSCREEN:
        return options.screen_height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 18;
    case SM_CXFULLSCREEN:
        return options.screen_width;
    case SM_CYFULLSCREEN:
        // The 20 equals the SM_CYCAPTION value above, and the two need to stay in step: a screen
        // 480 high gives 460.
        return options.screen_height - 20;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CXMIN:
        return 100;
    case SM_CYMIN:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMINTRACK:
        return 100;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        // is_double_click halves this, so the second click may lie up to 2 pixels from the first
        // on each axis.
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 64;
    }
    return 0;
}
