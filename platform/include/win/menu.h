// USER: menus and menu bars, the system menu, pop-up menus tracked anywhere on the screen.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// Item flags of AppendMenu, InsertMenu, ModifyMenu and ChangeMenu, and states of GetMenuState.
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000
#define MF_END 0x0080 // the last item of a level in a menu template

// TrackPopupMenu
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

// WM_MENUCHAR answers (high word): what the menu does with a character that no item's mnemonic has.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

// Menu templates of LoadMenuIndirect: a header, then per item its flags, its identifier unless it
// is a pop-up, and its text; pop-up items are followed by their own items, MF_END marks the last of
// each level.
struct MENUITEMTEMPLATEHEADER {
    WORD versionNumber;
    WORD offset;
};

HMENU LoadMenu(HINSTANCE instance, LPCSTR menuName);
HMENU LoadMenuIndirect(const void* menuTemplate);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu); // with its pop-ups
BOOL IsMenu(HMENU menu);

// The item of a string is its text; of MF_BITMAP the bitmap handle (MAKEINTRESOURCE-style, in the
// low word); of MF_OWNERDRAW the application's data (pointer-sized). A pop-up's identifier is its
// menu handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR newItem);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR newItem);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR newItem);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags); // destroys a pop-up it deletes
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags); // leaves the pop-up
BOOL ChangeMenu(HMENU menu, UINT command, LPCSTR newItem, UINT insert, UINT flags);

// The previous state, or -1 (0xFFFF) when there is no such item.
UINT CheckMenuItem(HMENU menu, UINT id, UINT check);
UINT EnableMenuItem(HMENU menu, UINT id, UINT enable);
BOOL HiliteMenuItem(HWND window, HMENU menu, UINT id, UINT hilite);
// The item's flags; for a pop-up the low byte holds them and the high byte the pop-up's item count.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
int GetMenuString(HMENU menu, UINT id, LPSTR text, int maxCount, UINT flags);
int GetMenuItemCount(HMENU menu);             // -1 for no menu
UINT GetMenuItemID(HMENU menu, int position); // -1 (0xFFFF) for a pop-up or no item
HMENU GetSubMenu(HMENU menu, int position);
DWORD GetMenuCheckMarkDimensions(); // width low, height high
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);

// A top-level window's menu bar.
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu); // FALSE for a child window or a handle that is no menu
void DrawMenuBar(HWND window);
// The window's own copy of the system menu, made on first use; revert destroys it and gives 0.
HMENU GetSystemMenu(HWND window, BOOL revert);

// Shows a pop-up menu at a point of the screen and tracks it until an item is chosen (posted to the
// owner as WM_COMMAND) or the menu is left. `reserved` and `rect` are not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

#pragma GCC visibility pop
