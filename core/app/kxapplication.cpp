/*
 * Holds the application's entry arguments, runs its message loop and reads and writes its
 * settings. DoEvent fetches one message and offers it in turn to MessageFilter, the MDI client's
 * accelerators, the accelerator table and the registered modeless dialogs; the first taker ends
 * its path, and an untaken message is translated and dispatched. SetAccel, SetMDIClient and
 * RegisterModeless supply the state those steps consult. Stop posts a quit message, and DoEvent
 * returns 0 once it fetches it.
 */
#include <kx/core/app/kxapplication.h>

#include <kx/core/app/kxaccel.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxsllist.h>

namespace {

// The registry keys a dialog by the far form of its address, which is unique for every address.
KxListKey dialog_key(const KxWindow* dialog) {
    // The offset becomes the low word and the selector the high word: selector 0x1234 with offset
    // 0x5678 gives the key 0x12345678.
    return KxNumKey(static_cast<std::uint32_t>(MAKELONG(OFFSETOF(dialog), SELECTOROF(dialog))));
}

} // namespace

KxApplication::KxApplication(unsigned short instance, unsigned short prevInstance, const char* cmdLine,
                             unsigned short showCmd, unsigned short dataSeg)
    : KxModule(instance, cmdLine, dataSeg), hPrevHandle(prevInstance), eShowCmd(showCmd),
      opAccelTable(nullptr), opAppIcon(nullptr), opFilterWin(nullptr), opModelessList(nullptr),
      hTask(GetCurrentTask()) {
    SetType(KX_TYPE_APPLICATION);
}

KxApplication::~KxApplication() {
    delete opModelessList;
}

int KxApplication::MessageFilter(MSG*) {
    return 0;
}

// Only posts the quit message, so the caller carries on; the loop ends later, when DoEvent fetches
// it.
void KxApplication::Stop(int exitCode) {
    PostQuitMessage(exitCode);
}

void KxApplication::SetAccel(KxWindow* window, KxAccelTable* table) {
    opAccelTable = table;
    // The handle is taken once, here, so the window must already be created; if it is created
    // again, SetAccel must be called again. A null window turns the accelerators off.
    hAccelWnd = window ? KxWindowHandle(window) : HWND();
}

void KxApplication::SetAppIcon(KxIcon* icon) {
    // A registered window class carries its own icon, so a later one is refused and opAppIcon
    // stays as it was.
    if (wFlags & KX_MODULE_HAS_CLASS) {
        KxDispMsg("SetAppIcon:  KxIcon already has been set in class.");
        return;
    }
    opAppIcon = icon;
}

void KxApplication::SetMDIClient(KxWindow* client) {
    hMDIClient = KxWindowHandle(client);
}

int KxApplication::RegisterModeless(KxWindow* dialog) {
    // The list is made for the first dialog and deleted with the last, so a null opModelessList
    // means that none is registered.
    if (!opModelessList) {
        opModelessList = new KxSingleLinkedList;
        if (!opModelessList)
            return 0;
    }
    return opModelessList->Append(dialog_key(dialog), dialog);
}

int KxApplication::UnregisterModeless(KxWindow* dialog) {
    if (!opModelessList)
        return 0;
    int deleted = opModelessList->Delete(dialog_key(dialog));
    if (opModelessList->IsEmpty()) {
        delete opModelessList;
        opModelessList = nullptr;
    }
    return deleted;
}

// Offers the message to each registered dialog in registration order; 1 when one took it.
int KxApplication::OfferToModelessDialogs(MSG& msg) {
    if (!opModelessList || !opModelessList->Home())
        return 0;
    do {
        HWND dialog = KxWindowHandle(static_cast<KxWindow*>(opModelessList->GetCrntItem()));
        // A dialog whose window does not exist yet is skipped. The walk returns as soon as one
        // takes the message, because handling it may have unregistered a dialog and deleted the
        // list.
        if (dialog && IsDialogMessage(dialog, &msg))
            return 1;
    } while (opModelessList->Next());
    return 0;
}

int KxApplication::GotEvent(unsigned short lowest, unsigned short highest, unsigned short remove,
                            KxEvent* event) {
    MSG msg;
    // A range of 0 to 0 matches all messages. With remove 0 the message stays in the queue for a
    // later fetch.
    if (!PeekMessage(&msg, HWND(), lowest, highest, remove))
        return 0;
    if (event)
        *event = KxEvent(msg.hwnd, KxFindWindow(msg.hwnd), msg.message, msg.wParam, msg.lParam, nullptr);
    return 1;
}

int KxApplication::DoEvent(int* exitCode) {
    MSG msg;
    HWND filter = opFilterWin ? KxWindowHandle(opFilterWin) : HWND();
    if (!GetMessage(&msg, filter, 0, 0)) {
        // The exit code is read as a signed 16-bit value, so 0xFFFF comes back as -1.
        if (exitCode)
            *exitCode = static_cast<SHORT>(msg.wParam);
        return 0;
    }
    if (MessageFilter(&msg))
        return 1;
    if (hMDIClient && TranslateMDISysAccel(hMDIClient, &msg))
        return 1;
    if (hAccelWnd && opAccelTable && opAccelTable->GetAccelHandle() &&
        TranslateAccelerator(hAccelWnd, opAccelTable->GetAccelHandle(), &msg))
        return 1;
    if (OfferToModelessDialogs(msg))
        return 1;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return 1;
}

int KxApplication::DoWaitingEvents(int* exitCode) {
    // The peek leaves the message queued, and DoEvent then fetches and handles it. The result is 1
    // when the queue has run empty, 0 when a quit message came.
    while (GotEvent(0, 0, 0, nullptr))
        if (!DoEvent(exitCode))
            return 0;
    return 1;
}

int KxApplication::Execute(const char* cmdLine, KxShowCommand show) {
    return WinExec(cmdLine, show);
}

int KxApplication::GetConfigStr(const char* key, char* buffer, unsigned short size, const char* section,
                                const char* defaultValue, const char* fileName) {
    // Without a file name the settings come from WIN.INI, and without a section from the one named
    // after the module.
    if (fileName)
        return GetPrivateProfileString(SectionOrName(section), key, defaultValue, buffer, size, fileName);
    return GetProfileString(SectionOrName(section), key, defaultValue, buffer, size);
}

unsigned short KxApplication::GetConfigNum(const char* key, const char* section, unsigned short defaultValue,
                                           const char* fileName) {
    if (fileName)
        return GetPrivateProfileInt(SectionOrName(section), key, defaultValue, fileName);
    return GetProfileInt(SectionOrName(section), key, defaultValue);
}

int KxApplication::SetConfigStr(const char* key, const char* value, const char* section,
                                const char* fileName) {
    // A null value deletes the key, as the Windows profile functions define it.
    if (fileName)
        return WritePrivateProfileString(SectionOrName(section), key, value, fileName);
    return WriteProfileString(SectionOrName(section), key, value);
}

void KxApplication::Display(const char* prefix) {
    DispObjectMsg(
        "%swDataSeg=0x%04X,\nhHandle=0x%04X,\ncaCmdLine=[%s],\ncaName=%s,\nwFlags=0x%04X,\nhPrevHandle=0x%"
        "04X,\neShowCmd=0x%04X,\n%d dialogs registered\n",
        prefix ? prefix : "", wDataSeg, hHandle, caCmdLine, caName, wFlags, hPrevHandle, eShowCmd,
        opModelessList ? opModelessList->GetCnt() : 0);
}
