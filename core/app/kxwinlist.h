// A list of the windows Windows enumerates: the top-level windows of the system or of an application's
// task, or the children of a window, keyed by identifier, title or handle, with operations over all.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxsllist.h>

#include <windows.h>

class KxApplication;
class KxEvent;
class KxWindow;

enum enumKxWindowKeyType : unsigned short {
    KX_KEY_HANDLE = 0, // any value other than the two below keys by handle
    KX_KEY_ID = 1,
    KX_KEY_TITLE = 2, // a copy of the title, which the list frees; windows without title are left out
};

class KXCORE_API KxWindowList : public KxSingleLinkedList {
public:
    // Own only: windows without framework objects are left out, else they enter as covers.
    KxWindowList(enumKxWindowKeyType keyType, int fill, int ownOnly);
    KxWindowList(KxApplication* app, enumKxWindowKeyType keyType, int fill, int ownOnly);
    KxWindowList(KxWindow* window, enumKxWindowKeyType keyType, int fill, int ownOnly);
    // Removes every entry through DeleteItem, so that covers and title copies go too.
    ~KxWindowList() override;

    int DeleteItem(KxListKey key, KxListItem item) override;
    // Whether a window enters the list; called with the application's data segment current.
    virtual int Filter(KxWindow* window);

    // Appends the windows of the chosen kind as Windows enumerates them; the enumeration's result.
    int FillList();
    // Sends or posts the event's message and parameters to every live window of the list.
    int SendEventToAll(const KxEvent& event, int send);
    void CloseAll();

    // Shows the list in a pop-up window with a list box, one line per window; a pop-up already shown
    // stays. DisplayWindow gives the pop-up (null when none could be made).
    void Display(const char* title) override;
    KxWindow* DisplayWindow(const char* title);
    // Destroys the pop-up, if any.
    int UnDisplay();

    KxApplication* GetApp() const { return opApp; }
    KxWindow* GetWindow() const { return opWindow; }
    enumKxWindowKeyType GetKeyType() const { return eKeyType; }
    int IsOwnOnly() const { return bOwnOnly != 0; }

    friend BOOL KXENUMWINDOWSFUNC(HWND window, LPARAM list);

private:
    KxWindowList(KxApplication* app, KxWindow* window, enumKxWindowKeyType keyType, int fill, int ownOnly);
    // The key of a window, or null when it has none (a title list's window without title).
    KxListKey MakeKey(HWND window) const;
    // Enters one enumerated window; 0 stops the enumeration.
    BOOL Enter(HWND window);

    // The application the pop-up belongs to: the list's, its window's, or its first window's.
    KxApplication* DisplayApp();

    KxApplication* opApp;
    KxWindow* opWindow;
    KxWindow* opDispWin = nullptr;
    enumKxWindowKeyType eKeyType;
    unsigned short bOwnOnly;
};

// The enumeration callback of FillList.
KXCORE_API BOOL KXENUMWINDOWSFUNC(HWND window, LPARAM list);
