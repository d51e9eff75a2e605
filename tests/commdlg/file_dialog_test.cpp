// The open and save dialogs as a user meets them: typing names, picking from the lists, the
// filters, the checks and prompts the flags ask for, the program's buffers and hook.
#include "file_dialog_fixture.h"
#include "golden.h"

#include <cstring>
#include <functional>

namespace cdtest {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The key is given as a capital letter, because the virtual-key codes of letters equal their
// upper-case ASCII codes.
void alt(char key) {
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(UINT(key));
    kxhost::release_key(VK_MENU);
}

TEST_F(FileDialogTest, ATypedNameIsTheAnswerWithItsParts) {
    open();
    ASSERT_FALSE(closed());
    EXPECT_EQ(text_of(stc1), "C:\\docs");
    // The folders list starts with the drive's root, goes down the path to the current folder and
    // ends with that folder's subfolders. C:\docs has none, so two lines are left.
    EXPECT_EQ(items(lst2), (Names{"C:\\", "docs"}));
    EXPECT_EQ(items(lst1), (Names{"notes.zsc"})) << "the first filter's files";
    EXPECT_EQ(text_of(edt1), "*.zsc");

    enter("a.txt");
    ASSERT_TRUE(closed());
    EXPECT_TRUE(*returned);
    EXPECT_EQ(error, 0u);
    EXPECT_STREQ(file, "C:\\docs\\a.txt");
    EXPECT_STREQ(file_title, "a.txt");
    // Offsets count from 0 in "C:\docs\a.txt": the name starts after the second backslash at 8,
    // and the extension after the dot at 10.
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(ofn.nFileExtension, 10);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // The temporary directory may itself be reached through a link, so the expected path is
    // resolved before it is compared with the current one.
    EXPECT_EQ(fs::current_path(), fs::weakly_canonical(root / "docs")) << "the chosen file's folder";
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FileDialogTest, TheOpenDialogHasTheWindows31Layout) {
    ofn.lpstrInitialDir = "C:\\scripts";
    ofn.nFilterIndex = 2;
    ofn.Flags = OFN_SHOWHELP;
    open();
    // With all files shown the list holds daily.zsc and run.zsc, so index 1 puts run.zsc in the
    // picture as the selected file.
    click_list_item(lst1, 1);
    RECT r;
    GetWindowRect(dialog, &r);
    expect_matches_golden(kxhost::capture_rect(r), "open_dialog");
}

TEST_F(FileDialogTest, FoldersAndFilesArePickedFromTheLists) {
    ofn.lpstrInitialDir = nullptr; // the current directory is off the drive: the root
    ofn.nFilterIndex = 2;
    open();
    EXPECT_EQ(items(lst2), (Names{"C:\\", "docs", "scripts"}));
    EXPECT_EQ(items(lst1), (Names{"top.txt"}));

    // Index 2 is "scripts" in the list checked above. A double click opens the folder, after which
    // "docs" drops out of the list, being neither on the path nor below it.
    click_list_item(lst2, 2, true);
    EXPECT_EQ(text_of(stc1), "C:\\scripts");
    EXPECT_EQ(items(lst2), (Names{"C:\\", "scripts", "old"}));
    EXPECT_EQ(items(lst1), (Names{"daily.zsc", "run.zsc"}));

    // A single click only copies the name to the edit; the dialog answers when OK is pressed.
    click_list_item(lst1, 1);
    EXPECT_EQ(text_of(edt1), "run.zsc");
    click_item(IDOK);
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\scripts\\run.zsc");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, TheDriveLineOfTheFoldersListLeadsBackUp) {
    ofn.lpstrInitialDir = "C:\\scripts\\old";
    open();
    EXPECT_EQ(items(lst2), (Names{"C:\\", "scripts", "old"}));
    click_list_item(lst2, 0, true);
    EXPECT_EQ(text_of(stc1), "C:\\");
    EXPECT_EQ(items(lst2), (Names{"C:\\", "docs", "scripts"}));
    click_list_item(lst1, 0, true);
    EXPECT_FALSE(closed()) << "the first filter shows no file at the root";
    click_item(IDCANCEL);
    EXPECT_FALSE(*returned);
}

TEST_F(FileDialogTest, TheTypesComboAndTypedPatternsChooseTheFilesShown) {
    // A custom filter is a label and its patterns, each ended by a null. "Mine" and its null take
    // 5 bytes, so the patterns begin at custom + 5, and the zeros filling the rest of the array
    // end the pair.
    char custom[64] = "Mine\0*.zsc";
    ofn.lpstrCustomFilter = custom;
    ofn.nMaxCustFilter = sizeof custom;
    ofn.nFilterIndex = 1;
    open();
    // Alt+T moves to the types combo, and Down steps from the first of the program's pairs to the
    // second. The list then shows notes.zsc beside the text files, but not .hidden, even under
    // *.*.
    alt('T');
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(items(lst1), (Names{"a.txt", "b.txt", "locked.txt", "notes.zsc"})) << "All Files";
    EXPECT_EQ(text_of(edt1), "*.*");

    enter("*.txt");
    EXPECT_FALSE(closed());
    EXPECT_EQ(items(lst1), (Names{"a.txt", "b.txt", "locked.txt"}));
    EXPECT_EQ(text_of(edt1), "*.txt");
    // A typed path may end in a pattern: the folder part is resolved from C:\docs and opened, and
    // the pattern then filters what it holds.
    enter("..\\scripts\\*.zsc");
    EXPECT_EQ(text_of(stc1), "C:\\scripts");
    EXPECT_EQ(items(lst1), (Names{"daily.zsc", "run.zsc"}));

    enter("run.zsc");
    ASSERT_TRUE(closed());
    EXPECT_EQ(ofn.nFilterIndex, 2u) << "the custom filter is 0, the program's pairs from 1";
    EXPECT_EQ(std::string(custom), "Mine");
    EXPECT_EQ(std::string(custom + 5), "*.zsc") << "the last patterns typed";
}

TEST_F(FileDialogTest, NamesThatMustExistAreCheckedAndTheDialogStays) {
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    open();
    // The three names fail at different checks: a missing file in a folder that exists, a missing
    // folder, and a character no name may hold. The boxes add up in this order, and the comparison
    // below covers them all at once.
    enter("gone.txt");
    enter("nowhere\\a.txt");
    enter("bad|name");
    EXPECT_FALSE(closed());
    using Box = std::pair<std::string, std::string>;
    EXPECT_EQ(
        boxes(),
        (std::vector<Box>{
            {"Open", "C:\\docs\\gone.txt\nFile not found.\nPlease verify the correct filename was given."},
            {"Open", "nowhere\\a.txt\nPath does not exist.\nPlease verify the correct path was given."},
            {"Open", "bad|name\nThis filename is not valid."}}));
    EXPECT_EQ(GetFocus(), item(edt1));

    click_item(IDCANCEL);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*returned);
    EXPECT_EQ(error, 0u) << "Cancel is no failure";
    // No name was accepted, so the buffer is still the empty string it started as.
    EXPECT_STREQ(file, "");
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirstAndANewNameDoesNot) {
    ofn.Flags = OFN_OVERWRITEPROMPT;
    open(true);
    char caption[32] = "";
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Save As");
    EXPECT_EQ(text_of(stc2), "Save File as &Type:");

    // The answer has to be queued before the name is typed, because the prompt comes up while
    // enter() is running.
    session().queue_message_box_answers({IDNO});
    enter("a.txt");
    EXPECT_FALSE(closed());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (std::pair<std::string, std::string>{
                              "Save As", "C:\\docs\\a.txt already exists.\nDo you want to replace it?"}));
    session().queue_message_box_answers({IDYES});
    enter("a.txt");
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\docs\\a.txt");

    // returned still holds the first call's result. Left in place, it would make closed() true at
    // once, and open() would record no dialog window.
    returned.reset();
    session().clear_message_boxes();
    open(true);
    enter("new.txt");
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\docs\\new.txt");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileDialogTest, CreatePromptAndReadOnlyReturnAsk) {
    // answer is the button queued for the expected box, with 0 for a case that must raise none;
    // chosen tells whether the dialog then closes with the name. So a.txt, which exists, passes
    // OFN_CREATEPROMPT without a question, while locked.txt gets a box and leaves the dialog up.
    struct Case {
        DWORD flags;
        std::string typed;
        int answer;
        bool chosen;
    };
    for (const Case& c :
         {Case{OFN_CREATEPROMPT, "new.txt", IDNO, false}, Case{OFN_CREATEPROMPT, "new.txt", IDYES, true},
          Case{OFN_CREATEPROMPT, "a.txt", 0, true}, Case{OFN_NOREADONLYRETURN, "locked.txt", IDOK, false}}) {
        SCOPED_TRACE(c.typed + " " + std::to_string(c.flags));
        returned.reset();
        session().clear_message_boxes();
        ofn.Flags = c.flags;
        open();
        if (c.answer)
            session().queue_message_box_answers({c.answer});
        enter(c.typed);
        EXPECT_EQ(closed(), c.chosen);
        EXPECT_EQ(boxes().size(), c.answer ? 1u : 0u);
        // A refused name leaves the dialog open, and it must be gone before the next round opens
        // another.
        if (!closed())
            click_item(IDCANCEL);
    }
}

TEST_F(FileDialogTest, TypedNamesResolveOnTheDriveAndNeverAboveIt) {
    // A null chosen marks a name that opens a folder instead of ending the dialog.
    struct Case {
        const char* typed;
        const char* default_extension;
        const char* chosen;
        bool extension_different;
    };
    // "notes" gains the default extension and becomes notes.zsc, while a.txt keeps its own and is
    // flagged as different from "zsc". In "\..\..\scripts\run.zsc" the leading backslash starts at
    // the root, where each ".." stays put, so the result is C:\scripts\run.zsc. Forward slashes
    // and a lower-case drive letter are accepted too.
    for (const Case& c :
         {Case{"notes", "zsc", "C:\\docs\\notes.zsc", false}, Case{"a.txt", "zsc", "C:\\docs\\a.txt", true},
          Case{"..\\top.txt", nullptr, "C:\\top.txt", false},
          Case{"\\..\\..\\scripts\\run.zsc", nullptr, "C:\\scripts\\run.zsc", false},
          Case{"c:/scripts/daily.zsc", nullptr, "C:\\scripts\\daily.zsc", false},
          Case{"docs", "*", nullptr, false}}) {
        SCOPED_TRACE(c.typed);
        returned.reset();
        file[0] = '\0'; // a name kept from the last choice would give its folder
        // "docs" is typed from the root, where it names a folder; the other names start out from
        // C:\docs.
        ofn.lpstrInitialDir = c.typed == std::string("docs") ? "C:\\" : "C:\\docs";
        ofn.lpstrDefExt = c.default_extension;
        // The call reports OFN_EXTENSIONDIFFERENT in this same field, so setting it afresh keeps
        // one round's result out of the next.
        ofn.Flags = OFN_FILEMUSTEXIST;
        open();
        enter(c.typed);
        if (!c.chosen) { // a folder opens
            EXPECT_FALSE(closed());
            EXPECT_EQ(text_of(stc1), "C:\\docs");
            click_item(IDCANCEL);
            continue;
        }
        ASSERT_TRUE(closed());
        EXPECT_STREQ(file, c.chosen);
        EXPECT_EQ(bool(ofn.Flags & OFN_EXTENSIONDIFFERENT), c.extension_different);
    }
}

TEST_F(FileDialogTest, LinksOffTheDriveAreNeitherShownNorTaken) {
    // Two of these links lead outside the tree and the third to a file inside it. Where a link
    // ends decides whether it is listed, not the fact that it is a link.
    fs::create_directory_symlink("/", root / "docs" / "out");
    fs::create_symlink("/etc/hostname", root / "docs" / "host.txt");
    fs::create_symlink(root / "top.txt", root / "docs" / "top.txt");
    ofn.nFilterIndex = 2;
    open();
    EXPECT_EQ(items(lst2), (Names{"C:\\", "docs"}));
    EXPECT_EQ(items(lst1), (Names{"a.txt", "b.txt", "locked.txt", "notes.zsc", "top.txt"}));
    enter("out");
    enter("host.txt");
    // A path that passes through the folder link is refused like the link itself, which makes
    // three boxes with the two names before it.
    enter("out\\etc\\hostname");
    EXPECT_FALSE(closed());
    EXPECT_EQ(text_of(stc1), "C:\\docs");
    EXPECT_EQ(boxes().size(), 3u);
    enter("top.txt");
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\top.txt") << "a link on the drive gives the name it leads to";
}

TEST_F(FileDialogTest, BuffersTooSmallGetNothingButTheSizeNeeded) {
    struct Case {
        DWORD file_size;
        DWORD title_size;
    };
    // In the first round 8 bytes cannot hold the 14-byte path. In the second the path fits
    // exactly, but "a.txt" needs 6 bytes with its terminator and the title has 5.
    for (const Case& c : {Case{8, 64}, Case{14, 5}}) {
        SCOPED_TRACE(c.file_size);
        char small[24];
        // Both buffers are filled with a known letter so that a stray write shows up in the
        // comparisons below.
        std::memset(small, 'x', sizeof small);
        small[0] = '\0';
        char title[8];
        std::memset(title, 'y', sizeof title);
        ofn.lpstrFile = small;
        ofn.nMaxFile = c.file_size;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = c.title_size;
        returned.reset();
        open();
        enter("a.txt"); // "C:\docs\a.txt": 14 bytes with its terminator
        ASSERT_TRUE(closed());
        EXPECT_FALSE(*returned);
        EXPECT_EQ(error, DWORD(FNERR_BUFFERTOOSMALL));
        WORD needed;
        // The size needed comes back as a 16-bit number in the first two bytes of the file buffer.
        // It is checked only in the round where that buffer is the one too small.
        std::memcpy(&needed, small, sizeof needed);
        if (c.file_size < 14) {
            EXPECT_EQ(needed, 14);
        }
        // Everything from the third byte on must still be the filler, so no part of a path was
        // written.
        EXPECT_EQ(std::string(small + 2, sizeof small - 2), std::string(sizeof small - 2, 'x'));
        EXPECT_EQ(std::string(title, sizeof title), std::string(sizeof title, 'y'));
    }
}

// A hook is a plain function with no room for a pointer to the test, so the test and
// recording_hook share one global record. keep_open and file_ok are set by the test, and the other
// fields by the hook.
struct HookRecord {
    std::vector<UINT> messages;
    const OPENFILENAME* init_param = nullptr;
    std::string file_at_ok;
    bool keep_open = false;
    UINT file_ok = 0;
};
HookRecord hook_record;

UINT CALLBACK recording_hook(HWND, UINT message, WPARAM, LPARAM lParam) {
    hook_record.messages.push_back(message);
    if (message == WM_INITDIALOG)
        hook_record.init_param = reinterpret_cast<const OPENFILENAME*>(lParam);
    // file_ok has to be registered before the dialog opens: until then it is 0, which is no
    // registered message. For this message a nonzero return refuses the chosen name and keeps the
    // dialog up.
    if (message == hook_record.file_ok) {
        hook_record.file_at_ok = reinterpret_cast<const OPENFILENAME*>(lParam)->lpstrFile;
        return hook_record.keep_open;
    }
    return FALSE;
}

TEST_F(FileDialogTest, TheHookSeesWM_INITDIALOGWithTheRequestAndHasTheLastWord) {
    // The record is global, so it is emptied before use.
    hook_record = {};
    hook_record.keep_open = true;
    // Registering the same string gives the same number throughout the session, which is how the
    // hook can recognise the dialog's message.
    hook_record.file_ok = RegisterWindowMessage(FILEOKSTRING);
    ofn.Flags = OFN_ENABLEHOOK;
    ofn.lpfnHook = &recording_hook;
    ofn.lCustData = 42;
    open();
    ASSERT_FALSE(hook_record.messages.empty());
    EXPECT_EQ(std::count(hook_record.messages.begin(), hook_record.messages.end(), UINT(WM_INITDIALOG)), 1);
    // The addresses are compared: the hook must be handed the program's own structure and not a
    // copy.
    ASSERT_EQ(hook_record.init_param, &ofn);
    EXPECT_EQ(hook_record.init_param->lCustData, 42);

    enter("a.txt");
    EXPECT_FALSE(closed()) << "the hook kept it open";
    EXPECT_EQ(hook_record.file_at_ok, "C:\\docs\\a.txt");
    hook_record.keep_open = false;
    enter("b.txt");
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\docs\\b.txt");
}

TEST_F(FileDialogTest, TheFlagsShowTheReadOnlyBoxAndHelpButton) {
    ofn.Flags = OFN_READONLY | OFN_SHOWHELP | OFN_NOCHANGEDIR;
    open();
    EXPECT_TRUE(IsWindowVisible(item(pshHelp)));
    EXPECT_TRUE(IsWindowVisible(item(chx1)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, chx1), 1u);
    click_item(pshHelp);
    // The Help button reaches the owner as a registered message whose lParam is the request, so
    // the trace is searched for exactly one such message at the owner window.
    UINT help = RegisterWindowMessage(HELPMSGSTRING);
    EXPECT_EQ(std::count_if(dlgtest::trace.begin(), dlgtest::trace.end(),
                            [&](const dlgtest::Traced& t) {
                                return t.source == dlgtest::Source::owner_window && t.message == help &&
                                       t.lParam == reinterpret_cast<LPARAM>(&ofn);
                            }),
              1);
    // OFN_READONLY had the box checked at the start; this click clears it, and the flag must then
    // be gone from the returned Flags.
    click_item(chx1);
    enter("a.txt");
    ASSERT_TRUE(closed());
    EXPECT_FALSE(ofn.Flags & OFN_READONLY);
    EXPECT_NE(fs::current_path(), fs::weakly_canonical(root / "docs")) << "OFN_NOCHANGEDIR";

    returned.reset();
    ofn.Flags = OFN_HIDEREADONLY;
    open();
    EXPECT_FALSE(IsWindowVisible(item(pshHelp)));
    EXPECT_FALSE(IsWindowVisible(item(chx1)));
    click_item(IDCANCEL);
}

TEST_F(FileDialogTest, AProgramsTemplateKeepsTheControlsByIdentifier) {
    ofn.Flags = OFN_ENABLETEMPLATE | OFN_HIDEREADONLY;
    ofn.hInstance = program;
    ofn.lpTemplateName = "SMALLOPEN";
    // The helpers find controls by identifier, so they work on the program's layout as they do on
    // the standard one.
    open();
    ASSERT_FALSE(closed());
    EXPECT_EQ(text_of(100), "Pick one") << "the program's own control";
    EXPECT_EQ(items(lst1), (Names{"notes.zsc"}));
    enter("b.txt");
    ASSERT_TRUE(closed());
    EXPECT_STREQ(file, "C:\\docs\\b.txt");
}

TEST_F(FileDialogTest, RequestsThatCannotBeShownFailWithTheirCode) {
    struct Case {
        const char* what;
        // Each change spoils one part of an otherwise good request. The three template cases go
        // one step further each time: the flag alone, then with an instance, then with a name that
        // no resource has.
        std::function<void(OPENFILENAME&)> change;
        DWORD code;
    };
    // Four characters fill the buffer with no null, so the length has to be bounded by nMaxFile;
    // the last check shows that they were left alone.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    char missing_folder[32] = "C:\\nowhere\\a.txt";
    const Case cases[] = {
        {"size", [](OPENFILENAME& o) { o.lStructSize = 12; }, CDERR_STRUCTSIZE},
        {"hook", [](OPENFILENAME& o) { o.Flags = OFN_ENABLEHOOK; }, CDERR_NOHOOK},
        {"file buffer", [](OPENFILENAME& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"instance", [](OPENFILENAME& o) { o.Flags = OFN_ENABLETEMPLATE; }, CDERR_NOHINSTANCE},
        {"template name", [&](OPENFILENAME& o) { o.Flags = OFN_ENABLETEMPLATE, o.hInstance = program; },
         CDERR_NOTEMPLATE},
        {"template",
         [&](OPENFILENAME& o) {
             o.Flags = OFN_ENABLETEMPLATE, o.hInstance = program, o.lpTemplateName = "NONE";
         },
         CDERR_FINDRESFAILURE},
        {"unterminated", [&](OPENFILENAME& o) { o.lpstrFile = unterminated, o.nMaxFile = 4; },
         FNERR_INVALIDFILENAME},
        {"folder", [&](OPENFILENAME& o) { o.lpstrFile = missing_folder; }, FNERR_INVALIDFILENAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one change from reaching the next. The call is made
        // directly, not through open(), since it must fail before a dialog appears.
        OPENFILENAME request = ofn;
        c.change(request);
        EXPECT_FALSE(GetOpenFileName(&request));
        EXPECT_EQ(CommDlgExtendedError(), c.code);
    }
    EXPECT_EQ(std::string(unterminated, 4), "abcd");
}

} // namespace
} // namespace cdtest
