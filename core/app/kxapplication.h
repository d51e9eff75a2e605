// The running application: its module, entry arguments and the message loop.
#pragma once

#include <kx/core/app/kxmodule.h>
#include <kx/core/export.h>

#include <windows.h>

class KxAccelTable;
class KxEvent;
class KxIcon;
class KxSingleLinkedList;
class KxWindow;

using KxShowCommand = unsigned short; // the Windows show-window codes, passed through unchanged

// The object deletes only its list of modeless dialogs. The accelerator table, the icon and the
// windows are borrowed pointers, which must stay valid while they are set here.
class KXCORE_API KxApplication : public KxModule {
public:
    KxApplication(unsigned short instance, unsigned short prevInstance, const char* cmdLine,
                  unsigned short showCmd, unsigned short dataSeg);
    ~KxApplication() override;

    void Display(const char* prefix) override;
    // An override returns nonzero to consume the message before accelerators, dialogs and dispatch
    // see it; the base version returns 0 and lets it through.
    virtual int MessageFilter(MSG* msg);

    void Stop(int exitCode);
    void SetAccel(KxWindow* window, KxAccelTable* table);
    void SetAppIcon(KxIcon* icon);
    void SetMDIClient(KxWindow* client);
    int RegisterModeless(KxWindow* dialog);
    int UnregisterModeless(KxWindow* dialog);

    int GotEvent(unsigned short lowest, unsigned short highest, unsigned short remove, KxEvent* event);
    // Waits for a message if there is none. Returns 0 only for the quit message, and only then
    // writes exitCode, which may be null.
    int DoEvent(int* exitCode);
    int DoWaitingEvents(int* exitCode);
    int Execute(const char* cmdLine, KxShowCommand show);

    int GetConfigStr(const char* key, char* buffer, unsigned short size, const char* section,
                     const char* defaultValue, const char* fileName);
    unsigned short GetConfigNum(const char* key, const char* section, unsigned short defaultValue,
                                const char* fileName);
    int SetConfigStr(const char* key, const char* value, const char* section, const char* fileName);

    WORD GetPrevHandle() const { return hPrevHandle; }
    KxShowCommand GetShowCmd() const { return eShowCmd; }
    KxAccelTable* GetAccelTable() const { return opAccelTable; }
    HWND GetAccelWnd() const { return hAccelWnd; }
    KxIcon* GetAppIcon() const { return opAppIcon; }
    HWND GetMDIClient() const { return hMDIClient; }
    // Null while no dialog is registered. The pointer must not be kept, since unregistering the
    // last dialog deletes the list.
    KxSingleLinkedList* GetModelessList() const { return opModelessList; }
    // The task that constructed the application: its entry routine's.
    HTASK GetTask() const { return hTask; }

protected:
    WORD hPrevHandle;
    KxShowCommand eShowCmd;
    KxAccelTable* opAccelTable;
    HWND hAccelWnd;
    KxIcon* opAppIcon;
    // When set, DoEvent fetches messages only for this window and its children; null means all
    // windows of the task.
    KxWindow* opFilterWin;
    HWND hMDIClient;
    KxSingleLinkedList* opModelessList;

private:
    int OfferToModelessDialogs(MSG& msg);

    HTASK hTask;
    // Only a null section falls back to the module's name; an empty string is passed on as it is.
    const char* SectionOrName(const char* section) const { return section ? section : caName; }
};
