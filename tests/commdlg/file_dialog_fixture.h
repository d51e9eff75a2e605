// The file dialogs run in a program task, as a program calls them, over a drive C: of their own:
//   C:\top.txt   C:\docs\{a.txt, b.txt, notes.zsc, locked.txt (read-only), .hidden}
//   C:\scripts\{run.zsc, daily.zsc}   C:\scripts\old (empty)
#pragma once

#include "dialog_fixture.h"

#include <commdlg.h>
#include <dlgs.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cdtest {

class FileDialogTest : public dlgtest::DialogTest {
protected:
    FileDialogTest();
    ~FileDialogTest() override;
    void SetUp() override;
    void TearDown() override;
    kxhost::SessionOptions options() const override;

    // GetOpenFileName (GetSaveFileName when saving) of `ofn` in the program; the dialog is then up,
    // or the call has returned (`returned`, `error`).
    void open(bool saving = false);
    // Replaces the file name edit's text by typing, then presses Enter.
    void enter(const std::string& text);
    std::vector<std::string> items(int list_id) const;
    std::string text_of(int id) const;
    void click_list_item(int list_id, int index, bool twice = false);
    bool closed() const { return returned.has_value(); }

    std::filesystem::path root;
    OPENFILENAME ofn{};
    char file[256] = "";
    char file_title[64] = "";
    std::optional<BOOL> returned;
    DWORD error = 0;

private:
    std::filesystem::path saved_directory;
};

inline constexpr char script_filters[] = "ZEL Scripts (*.zsc)\0*.zsc\0All Files (*.*)\0*.*\0";

} // namespace cdtest
