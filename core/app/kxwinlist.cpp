/*
 * Gathers existing windows into a linked list and sends events to them. FillList starts a Windows
 * enumeration whose callback, KXENUMWINDOWSFUNC, passes each handle to Enter, which finds or makes
 * a window object, builds its key and appends the pair if Filter agrees. The list owns copied
 * title keys and the covers made for windows without an object; DeleteItem frees both.
 */
#include <kx/core/app/kxwinlist.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxwinkinds.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>
#include <kx/core/object/kxstrutl.h>

namespace {

// Room for 79 characters and the terminator; longer titles are cut.
constexpr int title_size = 80;

} // namespace

KxWindowList::KxWindowList(KxApplication* app, KxWindow* window, enumKxWindowKeyType keyType, int fill,
                           int ownOnly)
    : KxSingleLinkedList(0, 0), opApp(app), opWindow(window), eKeyType(keyType),
      bOwnOnly(static_cast<unsigned short>(ownOnly)) {
    SetType(KX_TYPE_WINDOWLIST);
    // During construction the object is still a plain KxWindowList, so a derived class's Filter
    // cannot take part. Such a list should pass fill as 0 and call FillList afterwards.
    if (fill)
        FillList();
}

KxWindowList::KxWindowList(enumKxWindowKeyType keyType, int fill, int ownOnly)
    : KxWindowList(nullptr, nullptr, keyType, fill, ownOnly) {}

KxWindowList::KxWindowList(KxApplication* app, enumKxWindowKeyType keyType, int fill, int ownOnly)
    : KxWindowList(app, nullptr, keyType, fill, ownOnly) {}

KxWindowList::KxWindowList(KxWindow* window, enumKxWindowKeyType keyType, int fill, int ownOnly)
    : KxWindowList(nullptr, window, keyType, fill, ownOnly) {}

KxWindowList::~KxWindowList() {
    UnDisplay();
    // Clearing happens here because a virtual call to DeleteItem from the base destructor would no
    // longer reach this class's version.
    Clear(1);
}

int KxWindowList::DeleteItem(KxListKey key, KxListItem item) {
    if (eKeyType == KX_KEY_TITLE)
        delete[] static_cast<const char*>(key);
    auto* window = static_cast<KxWindow*>(item);
    // Covers are the objects Enter creates; other window objects belong to someone else and are
    // left alone. With bOwnOnly no covers are made, so none are deleted.
    if (bOwnOnly || !window || !window->IsValid() || window->GetType() != KX_TYPE_WINDOWCOVER)
        return 0;
    delete window;
    return 1;
}

int KxWindowList::Filter(KxWindow*) {
    return 1;
}

int KxWindowList::FillList() {
    const auto list = reinterpret_cast<LPARAM>(this);
    // The application takes precedence over the window; with neither, all top-level windows are
    // enumerated.
    if (opApp)
        return EnumTaskWindows(opApp->GetTask(), &KXENUMWINDOWSFUNC, list);
    if (opWindow)
        return EnumChildWindows(opWindow->GetHandle(), &KXENUMWINDOWSFUNC, list);
    return EnumWindows(&KXENUMWINDOWSFUNC, list);
}

KxListKey KxWindowList::MakeKey(HWND window) const {
    switch (eKeyType) {
    case KX_KEY_ID:
        return KxNumKey(static_cast<std::uint32_t>(GetDlgCtrlID(window)));
    case KX_KEY_TITLE: {
        char title[title_size];
        // An empty title and a failed query both give 0 and so a null key, which makes Enter leave
        // the window out.
        if (GetWindowText(window, title, title_size) <= 0)
            return nullptr;
        char* copy = new char[KxGetStrLen(title) + 1];
        KxCopyStr(copy, title);
        return copy;
    }
    default:
        return KxNumKey(window.value());
    }
}

BOOL KxWindowList::Enter(HWND handle) {
    KxWindow* window = KxFindWindow(handle);
    if (!window) {
        if (bOwnOnly)
            return TRUE;
        window = new KxWindowCover(handle, nullptr, 0, nullptr);
    }
    KxListKey key = MakeKey(handle);
    int wanted;
    {
        // Filter runs under the list's application, else that of the parent window, else none.
        KxDataSegScope scope(opApp ? opApp : opWindow ? opWindow->GetApp() : nullptr);
        wanted = Filter(window);
    }
    // A rejected window must still give back its key and any new cover. TRUE lets the enumeration
    // go on, while the failed Append below stops it with FALSE.
    if (!wanted || !key) {
        DeleteItem(key, window);
        return TRUE;
    }
    if (!Append(key, window)) {
        Error("Assertion failure", 224, "winlist");
        DeleteItem(key, window);
        return FALSE;
    }
    return TRUE;
}

BOOL KXENUMWINDOWSFUNC(HWND window, LPARAM list) {
    return reinterpret_cast<KxWindowList*>(list)->Enter(window);
}

int KxWindowList::SendEventToAll(const KxEvent& event, int send) {
    if (!Home())
        return 0;
    do {
        auto* window = static_cast<KxWindow*>(GetCrntItem());
        // Windows may have gone since the list was filled, so the object and its handle are
        // checked just before sending.
        if (window && window->IsValid() && window->GetHandle() && IsWindow(window->GetHandle())) {
            // Each window gets its own event with the same message and parameters; the target in
            // the event passed in is ignored, which is why CloseAll can leave it empty.
            KxEvent each(window, event.GetMsg(), event.GetWParam(), event.GetLParam(), nullptr);
            KxSendEvent(&each, send);
        }
    } while (Next());
    return 0;
}

void KxWindowList::CloseAll() {
    SendEventToAll(KxEvent(HWND(), nullptr, WM_CLOSE, 0, 0, nullptr), 1);
}
