// What a window shows but does not own: its menu and its cursor.
#include <kx/core/app/kxwindow.h>

#include <kx/core/app/kxcursor.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxmenu.h>

KxMenu* KxWindow::SetMenu(KxMenu* menu) {
    KxMenu* previous = opMenu;
    opMenu = menu;
    if (HasLiveHandle()) {
        // The menu that came from the class's menu resource goes when the first menu object comes.
        const HMENU fromClass = previous ? HMENU() : ::GetMenu(hWnd);
        ::SetMenu(hWnd, menu ? menu->GetMenuHandle() : HMENU());
        if (fromClass && fromClass != (menu ? menu->GetMenuHandle() : HMENU()))
            DestroyMenu(fromClass);
    }
    return previous;
}

KxCursor* KxWindow::SetCursor(KxCursor* cursor) {
    KxCursor* previous = opCursor;
    opCursor = cursor;
    ::SetCursor(cursor ? cursor->GetCursor() : KxLibraryState().hArrowCursor);
    return previous;
}
