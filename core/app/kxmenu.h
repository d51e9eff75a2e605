// Menus owned by the framework: a menu resource, a new menu, an existing handle or a pop-up of
// another menu, and a window's system menu.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>

class KxBitmap;
class KxResID;
class KxWindow;

class KXCORE_API KxMenu : public KxDispObject {
public:
    // A menu resource, from the identifier's module or else from `module`.
    KxMenu(const KxResID& id, KxModule* module);
    // An existing menu, which the object owns from now on.
    KxMenu(HMENU handle, KxModule* module);
    // A new empty menu.
    explicit KxMenu(KxModule* module);
    // The pop-up at a position of another menu; the object never destroys it.
    KxMenu(KxMenu* main, unsigned short position, KxModule* module);
    KxMenu(const KxMenu&) = delete;
    KxMenu& operator=(const KxMenu&) = delete;
    ~KxMenu() override;

    HMENU GetMenuHandle() const { return HMENU(hHandle); }

    // Adding items: each takes the pending break flags and clears them; Windows' result.
    int Append(unsigned short id, const char* text);
    int Append(unsigned short id, KxBitmap* bitmap);
    int Append(const char* text, KxMenu* popup);
    int AppendSep();
    int AppendCustom(unsigned short id, void* data);
    int Insert(unsigned short id, const char* text, unsigned short position);
    int Insert(unsigned short id, KxBitmap* bitmap, unsigned short position);
    int Insert(const char* text, KxMenu* popup, unsigned short position);
    int InsertSep(unsigned short position);
    int InsertCustom(unsigned short id, void* data, unsigned short position);
    // The next item added starts a new column, after a bar when `bar` is nonzero; 1.
    int AppendBreak(int bar);
    int InsertBreak(int bar);

    // By command: a new identifier of 0 keeps the old one. By position: the new identifier.
    int Modify(unsigned short id, const char* text, unsigned short newId);
    int Modify(unsigned short id, KxBitmap* bitmap, unsigned short newId);
    int Modify(unsigned short position, unsigned short newId, const char* text);
    int Modify(unsigned short position, unsigned short newId, KxBitmap* bitmap);
    int ModifySep(unsigned short position);
    int ModifyCustom(unsigned short id, void* data, unsigned short newId);
    int ModifyCustom(unsigned short position, unsigned short newId, void* data);
    int Delete(unsigned short id);
    int Delete(KxMenu* popup);

    int SetCheck(unsigned short id, int on);
    // Checks `chosen` and unchecks the others of first to last; 1 when chosen is outside them.
    int SetExclCheck(unsigned short first, unsigned short last, unsigned short chosen);
    int IsChecked(unsigned short id);
    // The previous state. Enable(id, 1, 1) enables fully; Disable sets what it is told.
    int Enable(unsigned short id, int undisable, int ungray);
    int Disable(unsigned short id, int disable, int gray);
    int IsEnabled(unsigned short id, int checkDisabled, int checkGrayed);
    int GetNumItems();
    // -1 (0xFFFF) for a pop-up or a missing item.
    unsigned short GetItemID(unsigned short position);
    int GetItemString(unsigned short item, char* buffer, unsigned short size, int byCommand);
    // The position (or identifier) of the first item whose text is exactly `text`; -1 for none.
    int FindItem(const char* text, int returnId);

    // The window whose ItemSize and ItemDraw handle the owner-drawn items; the library sets none.
    KxWindow* GetOwnerWin() const { return opOwnerWin; }
    void SetOwnerWin(KxWindow* window) { opOwnerWin = window; }

protected:
    KxMenu(unsigned short type, KxModule* module, HMENU handle);

private:
    // Windows' insertion or append with the pending break flags, which it clears.
    int Add(UINT flags, UINT id, const char* item, int position);
    int ChangeItem(UINT position, UINT flags, UINT id, const char* item);
    // The menu handle of a pop-up argument after its type test; 0 when the test fails.
    HMENU PopupHandle(KxMenu* popup, unsigned short line);
    HBITMAP BitmapHandle(KxBitmap* bitmap, unsigned short line);
    UINT State(unsigned short id);

    unsigned short wBreakFlags = 0; // MF_MENUBARBREAK or MF_MENUBREAK for the next item added
    KxWindow* opOwnerWin = nullptr;
};

class KXCORE_API KxSystemMenu : public KxMenu {
public:
    KxSystemMenu(KxWindow* window, KxModule* module);
    // The system menu stays with its window.
    ~KxSystemMenu() override;
};
