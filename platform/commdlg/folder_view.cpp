/*
 * Shows the dialog's current folder in three controls and lets the user move to another one.
 * Everything is rebuilt from d.folder: callers store a path that existing_folder accepted, then
 * call show_folder. The folders list holds the drive in row 0, the folders down to the current one
 * next, and its subfolders last. open_listed_folder turns a row back into a path by that order,
 * while draw_folder_item takes indent and picture from the item data stored with each row.
 */
#include "commdlg/folder_view.h"

#include "commdlg/filters.h"
#include "kernel/drive.h"
#include "kernel/profile_text.h"

#include <dlgs.h>

#include <algorithm>

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

constexpr int indent_per_level = 8;
constexpr int picture_width = 16;
constexpr int picture_height = 11;

// Item data of the folders list: the depth below the drive, and whether the folder is open (the
// drive and the folders down to the current one).
LPARAM folder_item(int depth, bool open) {
    return MAKELPARAM(WORD(depth), WORD(open));
}

bool is_hidden(const std::string& name) {
    return name.empty() || name[0] == '.';
}

// Names that differ only in case fall back to byte order, so that "A.txt" and "a.txt" on a host
// that keeps both have a fixed order. Unsigned comparison puts accented letters after the ASCII
// ones.
bool before_ignoring_case(const std::string& a, const std::string& b) {
    auto upper = [](char c) { return static_cast<unsigned char>(upper_case_1252(c)); };
    if (equal_ignoring_case(a, b))
        return a < b;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return upper(x) < upper(y); });
}

// Names of the folder's entries of one kind that the drive can show.
std::vector<std::string> entries(const fs::path& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets the error and gives an empty range, so the list is just
    // empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::error_code kind_error;
        bool is_folder = entry.is_directory(kind_error);
        // Names starting with a dot are left out, and so are entries that are neither folder nor
        // regular file, such as sockets.
        if (is_hidden(name) || is_folder != folders || (!folders && !entry.is_regular_file(kind_error)) ||
            !drive_path_of(entry.path()))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), before_ignoring_case);
    return names;
}

// The parts between the drive's root and the folder, outermost first: two for C:\DOCS\WORK. The
// root itself is relative to itself as ".", which gives an empty list. The paths are compared as
// text, without asking the disk.
std::vector<std::string> names_below_root(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& part : folder.lexically_relative(drive_root()))
        if (part != ".")
            names.push_back(part.string());
    return names;
}

// The folder's name in the static, its middle left out ("C:\...\b\c") when it is too wide.
void show_folder_name(HWND dialog, const std::string& name) {
    HWND label = GetDlgItem(dialog, stc1);
    RECT area;
    GetClientRect(label, &area);
    HDC hdc = GetDC(label);
    // A fresh device context has the system font, so the label's own font is selected or the
    // widths would not match what is shown.
    HGDIOBJ old = SelectObject(hdc, HFONT(WORD(SendMessage(label, WM_GETFONT, 0, 0))));
    auto width = [&](const std::string& text) {
        return int(LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size()))));
    };
    std::string shown = name;
    std::size_t kept_from = 3; // after "C:\"
    // Each round drops one more leading folder: "C:\aa\bb\cc" becomes "C:\...\bb\cc", then
    // "C:\...\cc". When no further backslash is found the last form stays, even if it is still too
    // wide.
    while (width(shown) > area.right && (kept_from = name.find('\\', kept_from + 1)) != std::string::npos)
        shown = name.substr(0, 3) + "..." + name.substr(kept_from);
    SelectObject(hdc, old);
    ReleaseDC(label, hdc);
    SetWindowText(label, shown.c_str());
}

void add_folder(HWND list, const std::string& name, int depth, bool open) {
    auto index =
        static_cast<WPARAM>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
    SendMessage(list, LB_SETITEMDATA, index, folder_item(depth, open));
}

// For C:\DOCS\WORK the rows are the drive at depth 0, DOCS at 1, WORK at 2, then the subfolders,
// all at depth 3. Row 2, the current folder, is selected. Rows must stay in the order they are
// added, because open_listed_folder counts on it.
void show_folders(FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, lst2);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> path = names_below_root(d.folder);
    add_folder(list, std::string{drive_letter, ':', '\\'}, 0, true);
    for (std::size_t i = 0; i < path.size(); ++i)
        add_folder(list, path[i], int(i + 1), true);
    for (const std::string& name : entries(d.folder, true))
        add_folder(list, name, int(path.size() + 1), false);
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(path.size()), 0);
}

// A folder in the style of the Windows 3.1 lists: a yellow card with a tab, its front opened.
void draw_folder_picture(HDC hdc, int x, int y, bool open) {
    HBRUSH card = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ old_brush = SelectObject(hdc, card);
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    POINT tab[] = {{x, y + 2}, {x + 2, y}, {x + 6, y}, {x + 8, y + 2}};
    Polygon(hdc, tab, 4);
    Rectangle(hdc, x, y + 2, x + picture_width - 3, y + picture_height);
    if (open) {
        POINT front[] = {{x, y + picture_height - 1},
                         {x + 3, y + 5},
                         {x + picture_width - 1, y + 5},
                         {x + picture_width - 4, y + picture_height - 1}};
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        Polygon(hdc, front, 4);
    }
    SelectObject(hdc, old_pen);
    // The brush has to be out of the device context before it is deleted.
    SelectObject(hdc, old_brush);
    DeleteObject(card);
}

} // namespace

// The path comes back with links and ".." resolved, since names_below_root works on the text of
// the path and would list such parts as folders.
std::optional<fs::path> existing_folder(const fs::path& host) {
    std::error_code error;
    if (!fs::is_directory(host, error) || !drive_path_of(host))
        return std::nullopt;
    return fs::weakly_canonical(host, error);
}

std::optional<fs::path> folder_on_drive(std::string_view name, const fs::path& from) {
    auto host = host_path_on_drive(name, from);
    return host ? existing_folder(*host) : std::nullopt;
}

void show_files(FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, lst1);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : entries(d.folder, false))
        if (matches_patterns(name, d.patterns))
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// Call it after d.folder or d.patterns changes; it does not touch the file name edit, which
// callers set themselves.
void show_folder(FileDialog& d) {
    show_folder_name(d.dialog, drive_path_of(d.folder).value_or(std::string()));
    show_folders(d);
    show_files(d);
}

void open_listed_folder(FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, lst2);
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    std::vector<std::string> path = names_below_root(d.folder);
    fs::path target = drive_root();
    // Rows up to the current folder are rebuilt from the path: in C:\DOCS\WORK, row 1 gives
    // C:\DOCS and row 0 the root. Later rows, from 3 on, are subfolders and are looked up by their
    // text.
    if (std::size_t(index) <= path.size()) {
        for (std::size_t i = 0; i < std::size_t(index); ++i)
            target /= path[i];
    } else {
        char name[256] = "";
        // A name needs room for its terminator in the buffer, so one of 256 characters or more is
        // not opened.
        if (SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0) >= LRESULT(sizeof name))
            return;
        SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(name));
        target = d.folder / name;
    }
    // A folder that has vanished since it was listed leaves the dialog as it was.
    if (auto folder = existing_folder(target)) {
        d.folder = *folder;
        show_folder(d);
    }
}

// Needs only the window, because the message can arrive before WM_INITDIALOG has brought the
// state. The row takes the taller of the text and the picture with 2 pixels to spare: text 10 high
// gives 13, text 16 high gives 16.
void measure_folder_item(HWND dialog, MEASUREITEMSTRUCT& item) {
    HDC hdc = GetDC(dialog);
    HGDIOBJ old = SelectObject(hdc, HFONT(WORD(SendMessage(dialog, WM_GETFONT, 0, 0))));
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    SelectObject(hdc, old);
    ReleaseDC(dialog, hdc);
    item.itemHeight = UINT(std::max(int(metrics.tmHeight), picture_height + 2));
}

void draw_folder_item(const DRAWITEMSTRUCT& item) {
    // An empty list that has the focus sends -1 as its item.
    if (item.itemID == UINT(-1))
        return;
    HDC hdc = item.hDC;
    RECT area = item.rcItem;
    // A change of focus alone skips the repainting and only touches the focus rectangle below.
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        bool selected = item.itemState & ODS_SELECTED;
        int depth = LOWORD(item.itemData);
        char name[256] = "";
        if (SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) < LRESULT(sizeof name))
            SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name));
        HBRUSH background = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        FillRect(hdc, &area, background);
        DeleteObject(background);
        // At depth 2 the picture starts 18 pixels from the left edge (2 + 2 * 8) and the text at
        // 36.
        int x = area.left + 2 + depth * indent_per_level;
        draw_folder_picture(hdc, x, area.top + (area.bottom - area.top - picture_height) / 2,
                            HIWORD(item.itemData));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text_area{x + picture_width + 2, area.top, area.right, area.bottom};
        // DT_NOPREFIX keeps an "&" in a folder name from turning into an underline.
        DrawText(hdc, name, -1, &text_area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // DrawFocusRect inverts pixels, so on a focus change the same call draws the rectangle or
    // removes it. After a repaint, which wipes it, ODS_FOCUS brings it back.
    if ((item.itemAction & ODA_FOCUS) || (item.itemState & ODS_FOCUS))
        DrawFocusRect(hdc, &area);
}

} // namespace kx::platform
