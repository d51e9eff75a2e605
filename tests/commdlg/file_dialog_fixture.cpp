/*
 * Builds a scratch directory tree that stands for drive C: and works the file dialogs over it by
 * keys, clicks and list messages. The constructor makes the tree, so root is ready when options()
 * hands it on as the session's drive. SetUp fills ofn, and open() then makes the call inside the
 * program task. returned stays empty while the dialog is up, which is what closed() tests.
 */
#include "file_dialog_fixture.h"

#include <fstream>
#include <random>

namespace cdtest {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path) {
    // The file's own name is its content. The folder must exist already, since an ofstream creates
    // none.
    std::ofstream(path) << path.filename().string();
}

} // namespace

FileDialogTest::FileDialogTest() {
    root = fs::temp_directory_path() / ("kx-drive-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "docs");
    fs::create_directories(root / "scripts" / "old");
    for (const char* name : {"top.txt", "docs/a.txt", "docs/b.txt", "docs/notes.zsc", "docs/locked.txt",
                             "docs/.hidden", "scripts/run.zsc", "scripts/daily.zsc"})
        write_file(root / name);
    // This replaces the mode, leaving no write bit, so the read-only tests have a file to refuse.
    fs::permissions(root / "docs" / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
}

FileDialogTest::~FileDialogTest() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

kxhost::SessionOptions FileDialogTest::options() const {
    kxhost::SessionOptions options = DialogTest::options();
    options.drive_root = root;
    return options;
}

void FileDialogTest::SetUp() {
    // Taken before a dialog can move the current directory; TearDown goes back there before the
    // destructor removes the tree.
    saved_directory = fs::current_path();
    DialogTest::SetUp();
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = script_filters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = file_title;
    ofn.nMaxFileTitle = sizeof file_title;
    ofn.lpstrInitialDir = "C:\\docs";
}

void FileDialogTest::TearDown() {
    DialogTest::TearDown();
    fs::current_path(saved_directory);
}

void FileDialogTest::open(bool saving) {
    in_program([this, saving] {
        returned = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        error = CommDlgExtendedError();
    });
    dialog = closed() ? HWND() : GetActiveWindow();
}

void FileDialogTest::enter(const std::string& text) {
    // Alt+N, the mnemonic of "File &Name:", gives the edit the focus with its text selected.
    kxhost::press_key(VK_MENU);
    kxhost::tap_key('N');
    kxhost::release_key(VK_MENU);
    kxhost::type_text(text + "\n");
}

std::vector<std::string> FileDialogTest::items(int list_id) const {
    std::vector<std::string> result;
    HWND list = item(list_id);
    LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = "";
        SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        result.emplace_back(text);
    }
    return result;
}

std::string FileDialogTest::text_of(int id) const {
    char text[256] = "";
    GetWindowText(item(id), text, sizeof text);
    return text;
}

void FileDialogTest::click_list_item(int list_id, int index, bool twice) {
    RECT r;
    SendMessage(item(list_id), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    // A point 4 pixels into the row at half its height, turned into screen coordinates for the
    // mouse input.
    POINT p{r.left + 4, (r.top + r.bottom) / 2};
    ClientToScreen(item(list_id), &p);
    if (twice)
        kxhost::double_click_at(p.x, p.y);
    else
        kxhost::click_at(p.x, p.y);
}

} // namespace cdtest
