// The Windows window class of a module's windows: its name, style, procedure, extra bytes, icon, cursor,
// background and menu, registered once for the application's instance.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxresid.h>

#include <windows.h>

class KxApplication;
class KxBrush;
class KxCursor;
class KxIcon;
class KxWindow;

class KXCORE_API KxWindowClass : public KxObject {
public:
    // A name that is null or empty gives "VEX" followed by the module's name.
    KxWindowClass(const char* name, KxApplication* app);
    ~KxWindowClass() override;
    KxWindowClass(const KxWindowClass&) = delete;
    KxWindowClass& operator=(const KxWindowClass&) = delete;

    // The class's atom, 0 on failure.
    ATOM Register();
    // 1 when the class was registered and Windows unregistered it.
    int Unregister();
    // Takes the class as registered by an earlier instance of the application.
    void MarkRegistered() { wRegistered = 1; }
    unsigned short IsRegistered() const { return wRegistered; }

    // Each stores the value; once the class is registered and a window with a handle is recorded, the
    // value also goes into the registered class through that window (the result is Windows').
    LONG SetFlags(unsigned short bits, int on);
    LONG SetWndProc(WNDPROC proc);
    LONG SetClassExtra(int bytes);
    LONG SetWindowExtra(int bytes);
    LONG SetIcon(KxIcon* icon);
    LONG SetCursor(KxCursor* cursor);
    LONG SetBackground(KxBrush* brush);
    LONG SetMenuResID(const KxResID& menu);
    // The window through whose handle changes reach the registered class; the library records none.
    void SetWindow(KxWindow* window) { opWindow = window; }

    const char* GetClassName() const { return caClassName; }
    unsigned short GetStyle() const { return wStyle; }
    WNDPROC GetWndProc() const { return fpWndProc; }
    KxIcon* GetIcon() const { return opIcon; }
    KxCursor* GetCursor() const { return opCursor; }
    KxBrush* GetBackground() const { return opBackground; }
    const KxResID& GetMenuResID() const { return oMenuResID; }

private:
    // The window whose handle reaches the registered class; 0 while there is none.
    HWND ClassWindow() const;
    LONG SetClassValue(int index, WORD value);

    char caClassName[80];
    KxApplication* opApp;
    unsigned short wStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    WNDPROC fpWndProc;
    short iClassExtra = 0;
    short iWindowExtra = 0;
    KxIcon* opIcon;
    KxCursor* opCursor = nullptr;
    KxBrush* opBackground = nullptr;
    KxResID oMenuResID;
    unsigned short wRegistered = 0;
    KxWindow* opWindow = nullptr;
};
