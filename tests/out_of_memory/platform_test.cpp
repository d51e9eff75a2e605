// The Windows API with each allocation of a call failing in turn: the call answers as Windows does
// (a null handle, FALSE, 0, -1 for DialogBox, the controls' ERRSPACE answers and notifications) and
// leaves nothing behind.
#include "allocation_failures.h"
#include "session_fixture.h"
#include "template_bytes.h"

#include <kxhost_display.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using kxtest::ExpectCleanFailures;
using kxtest::FailingOperation;

// Puts groups of Windows calls through ExpectCleanFailures, each described by a name, a callable
// that answers true only for a complete result, and in most cases a cleanup. The callable and its
// cleanup share handles captured by reference, so the cleanup has to cope with a run that stopped
// halfway and must reset the handles for the next run. The fixture supplies a parent window and a
// screen DC. The parent's window procedure records the notifications of its controls in a
// file-wide buffer, which the ERRSPACE test reads and empties.
const char* const bitmap_file = KX_BMPSUITE_DIR "/g/pal4.bmp";

std::vector<BYTE> FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // Stream iterators do not convert to BYTE, so the braces pick the range constructor and not a
    // list of two elements. A file that cannot be opened gives an empty vector, which the caller's
    // size check catches.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The notifications that a control sent its parent, kept without allocating.
struct Notifications {
    std::array<WORD, 64> codes{};
    // Only the first count codes are valid; setting this to 0 forgets them without clearing the
    // array.
    std::size_t count = 0;
    bool got(WORD code) const {
        // The search stops at count, so codes left over from an earlier run do not match.
        return std::find(codes.begin(), codes.begin() + count, code) != codes.begin() + count;
    }
};
// File-wide because a window procedure receives nothing but its four message arguments.
Notifications notifications;

LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // In 16-bit Windows the high word of lParam holds the notification code of WM_COMMAND. Codes
    // beyond the 64th are dropped, which keeps the write inside the array.
    if (message == WM_COMMAND && notifications.count < notifications.codes.size())
        notifications.codes[notifications.count++] = HIWORD(lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT EndingDialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    // Ending the dialog while it is being initialised lets a modal call return without input. The
    // 7 is told apart from the -1 of a dialog that could not be made.
    if (message == WM_INITDIALOG)
        EndDialog(dialog, 7);
    return FALSE;
}

class PlatformFailures : public kxtest::CoreTest {
protected:
    void SetUp() override {
        // The base class comes first because session() is used below.
        CoreTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = &ParentProcedure;
        wc.hInstance = session().host_instance();
        wc.lpszClassName = "OomParent";
        ASSERT_TRUE(RegisterClass(&wc));
        parent = CreateWindow("OomParent", "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND(), HMENU(),
                              session().host_instance(), nullptr);
        ASSERT_TRUE(parent);
        screen = GetDC(HWND());
    }
    void TearDown() override {
        // The window and DC are given back before the base class takes down its part.
        ReleaseDC(HWND(), screen);
        DestroyWindow(parent);
        CoreTest::TearDown();
    }

    HWND Control(const char* class_name, DWORD style, WORD id) {
        // For a child window the menu argument carries the control's identifier. Children are
        // destroyed with the parent, so a control left open by a test ends in TearDown.
        return CreateWindow(class_name, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 80, parent, HMENU(id),
                            session().host_instance(), nullptr);
    }

    HWND parent;
    HDC screen;
};

TEST_F(PlatformFailures, BitmapsAndFontsAreWholeOrNone) {
    // 16 pixels at one bit each fill one 16-bit word per row, so 8 rows make 16 bytes with no
    // padding.
    static const BYTE mono_bits[16] = {0xF0, 0x0F, 0x0F, 0xF0, 0xAA, 0x55, 0x55, 0xAA,
                                       0xFF, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78};
    const std::vector<BYTE> file = FileBytes(bitmap_file);
    ASSERT_GT(file.size(), sizeof(BITMAPFILEHEADER));
    BITMAPFILEHEADER file_header;
    std::memcpy(&file_header, file.data(), sizeof file_header);
    // The header and colours copied out of the file, where they lie unaligned.
    std::vector<DWORD> info_words((file_header.bfOffBits - sizeof file_header + 3) / 4);
    // The vector was sized by rounding up to whole DWORDs, 105 bytes giving 27 of them, so the
    // copy fits and BITMAPINFO gets the alignment it needs.
    std::memcpy(info_words.data(), file.data() + sizeof file_header, file_header.bfOffBits - sizeof file_header);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(info_words.data());
    // Points into file, as info points into info_words; both vectors must outlive the operations.
    const BYTE* dib_bits = file.data() + file_header.bfOffBits;
    // The reference picture is taken before any failure is provoked, and the bitmaps made from the
    // file by different routes are compared with it.
    const kxhost::Image picture = kxhost::capture_bitmap(kxhost::read_bmp_file(bitmap_file));
    ASSERT_GT(picture.width, 0);
    // These buffers are allocated up front so that their own allocations are not among those made
    // to fail.
    std::vector<BYTE> read_back_info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    // DIB rows are padded to four bytes: 5 pixels of 3 bytes take 15, rounded up to 16.
    std::vector<BYTE> read_back(std::size_t(picture.width * 3 + 3) / 4 * 4 * std::size_t(picture.height));
    const std::filesystem::path bitmap_path = bitmap_file;
    HBITMAP made = HBITMAP();
    HDC memory = HDC();
    HFONT font = HFONT();
    // Gives the string a capacity of at least 100 in advance; clear() keeps it, so storing a short
    // message later needs no allocation.
    std::string error(100, ' ');
    auto delete_made = [&] {
        if (made)
            DeleteObject(made);
        // Resetting the handle stops a later run that fails before creation from deleting the same
        // bitmap again.
        made = HBITMAP();
    };
    auto same_picture = [&](HBITMAP bitmap) { return kxhost::capture_bitmap(bitmap) == picture; };

    const FailingOperation operations[] = {
        {"CreateBitmap",
         [&] {
             made = CreateBitmap(16, 8, 1, 1, mono_bits);
             BYTE back[16] = {};
             // Success needs the right contents as well as a handle, so a bitmap that was made but
             // not filled does not pass as whole.
             return made && GetBitmapBits(made, sizeof back, back) == 16 && !std::memcmp(back, mono_bits, 16);
         },
         delete_made},
        {"CreateCompatibleBitmap", [&] { return bool(made = CreateCompatibleBitmap(screen, 40, 30)); },
         delete_made},
        {"CreateDIBitmap",
         [&] {
             // CBM_INIT has the new bitmap filled from dib_bits; without it the contents would be
             // undefined.
             made = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib_bits, info, DIB_RGB_COLORS);
             return made && same_picture(made);
         },
         delete_made},
        {"SetDIBits and GetDIBits",
         [&] {
             made = CreateCompatibleBitmap(screen, info->bmiHeader.biWidth, info->bmiHeader.biHeight);
             if (!made ||
                 !SetDIBits(screen, made, 0, UINT(info->bmiHeader.biHeight), dib_bits, info, DIB_RGB_COLORS))
                 return false;
             auto* asked = reinterpret_cast<BITMAPINFO*>(read_back_info.data());
             // Cleared on each run because the buffer is reused and GetDIBits writes to the
             // header.
             asked->bmiHeader = {};
             asked->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
             // 24 bits per pixel is the format that read_back was sized for.
             asked->bmiHeader.biBitCount = 24;
             return same_picture(made) && GetDIBits(screen, made, 0, UINT(picture.height), read_back.data(),
                                                    asked, DIB_RGB_COLORS) == picture.height;
         },
         delete_made},
        {"LoadBitmap",
         [&] {
             made = LoadBitmap(session().host_instance(), MAKEINTRESOURCE(1));
             return made && same_picture(made);
         },
         delete_made},
        {"read_bmp_file",
         [&] {
             // Text from an earlier failed run must go first, or the check below would take it for
             // a new error.
             error.clear();
             made = kxhost::read_bmp_file(bitmap_path, &error);
             // There is an error text exactly when there is no bitmap.
             EXPECT_EQ(!made, !error.empty());
             return made && same_picture(made);
         },
         delete_made},
        {"a font in a memory DC",
         [&] {
             memory = CreateCompatibleDC(screen);
             // A negative height asks for the height of the characters, not of the whole cell.
             font = CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
             made = CreateCompatibleBitmap(screen, 80, 20);
             // The three objects are created before any is checked, so a failure can leave any mix
             // of them; the cleanup tests each handle separately.
             if (!memory || !font || !made || !SelectObject(memory, made) || !SelectObject(memory, font))
                 return false;
             DWORD extent = GetTextExtent(memory, "Memory", 6);
             return TextOut(memory, 0, 0, "Memory", 6) && LOWORD(extent) > 0 && HIWORD(extent) > 0;
         },
         [&] {
             // The DC goes first, since a font or bitmap should not be deleted while it is
             // selected into one.
             if (memory)
                 DeleteDC(memory);
             if (font)
                 DeleteObject(font);
             memory = HDC();
             font = HFONT();
             delete_made();
         }},
    };
    for (const auto& operation : operations)
        ExpectCleanFailures(operation);
}

// Not yet clean: a control made while its class's state cannot be had leaves memory behind, a
// profile write can fail after the file is written, dialogs and controls leave parts behind (run with
// --gtest_also_run_disabled_tests to see where).
TEST_F(PlatformFailures, DISABLED_WindowsClassesAndBoxesAreWholeOrNone) {
    HWND made = HWND();
    bool registered = false;
    const FailingOperation operations[] = {
        {"RegisterClass",
         [&] {
             WNDCLASS wc{};
             wc.lpfnWndProc = &PlainProcedure;
             wc.hInstance = session().host_instance();
             wc.lpszClassName = "OomPlain";
             // The comparison binds before the assignment, so registered receives true or false
             // and not the class atom.
             return registered = RegisterClass(&wc) != 0;
         },
         [&] {
             // A class left registered would make the next run's RegisterClass fail as a
             // duplicate.
             if (registered)
                 UnregisterClass("OomPlain", session().host_instance());
             registered = false;
         }},
        {"CreateWindow",
         [&] {
             made = CreateWindow("OomParent", "A window with a caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                 10, 200, 100, HWND(), HMENU(), session().host_instance(), nullptr);
             char text[32] = {};
             // The caption has 23 characters without its terminator; a window that came up without
             // its text is not whole.
             return made && GetWindowText(made, text, sizeof text) == 23;
         },
         [&] {
             if (made)
                 DestroyWindow(made);
             made = HWND();
         }},
        {"CreateWindow of each control",
         [&] {
             bool all = true;
             for (const char* name : {"Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar"}) {
                 HWND control = Control(name, 0, 5);
                 // Once false this stays false, yet the loop goes on, so the remaining classes are
                 // still tried after one fails.
                 all = all && control;
                 if (control)
                     DestroyWindow(control);
             }
             return all;
         }},
        {"MessageBox", [&] { return MessageBox(parent, "Text", "Caption", MB_OKCANCEL) == IDOK; }},
    };
    for (const auto& operation : operations)
        ExpectCleanFailures(operation);
}

TEST_F(PlatformFailures, DISABLED_ResourcesProfilesAndDialogsAreWholeOrNone) {
    HINSTANCE host = session().host_instance();
    HWND dialog = HWND();
    // Built before the operations so that its allocations are not under test. In a 16-bit dialog
    // template the class byte 0x81 stands for the predefined edit control.
    const dlgtest::Bytes one_item =
        dlgtest::TemplateBytes{
            .items =
                {{.class_name = "\x81", .text = "edit", .id = 3, .style = WS_CHILD | WS_VISIBLE | WS_BORDER}},
        }
            .bytes();
    const FailingOperation operations[] = {
        {"LoadString",
         [&] {
             char text[64] = {};
             // LoadString answers the number of characters without the terminator, 20 for this
             // text.
             return LoadString(host, 1, text, sizeof text) == 20 &&
                    std::string_view(text) == "a string of the host";
         }},
        {"FindResource, LoadResource, LockResource",
         [&] {
             HRSRC found = FindResource(host, "ONE", RT_DIALOG);
             HGLOBAL loaded = found ? LoadResource(host, found) : HGLOBAL();
             // SizeofResource is reached only with a loaded resource, so found is not null there.
             bool locked = loaded && LockResource(loaded) && SizeofResource(host, found) > 0;
             // Freed even when locking failed, as the load itself had succeeded.
             if (loaded)
                 FreeResource(loaded);
             return locked;
         }},
        {"WritePrivateProfileString and GetPrivateProfileString",
         [&] {
             char value[16] = {};
             BOOL written = WritePrivateProfileString("Section", "Key", "value", "oom.ini");
             // Read back even after a failed write, to show that no part of the value reached the
             // file.
             GetPrivateProfileString("Section", "Key", "none", value, sizeof value, "oom.ini");
             if (!written) {
                 EXPECT_STREQ(value, "none") << "a write that failed left the file as it was";
             }
             // A read that fails answers the default.
             return written && std::string_view(value) == "value" &&
                    GetPrivateProfileInt("Section", "Number", 42, "oom.ini") == 42;
         },
         [&] { WritePrivateProfileString("Section", nullptr, nullptr, "oom.ini"); }},
        {"DialogBox",
         [&] {
             // Anything but the procedure's 7 or the failure answer -1 is an error, even in a run
             // where an allocation failed.
             int result = DialogBox(host, "ONE", parent, &EndingDialogProcedure);
             EXPECT_TRUE(result == 7 || result == -1) << result;
             return result == 7;
         }},
        {"DialogBoxIndirect",
         [&] {
             HGLOBAL block = dlgtest::global_copy(one_item);
             int result = block ? DialogBoxIndirect(host, block, parent, &EndingDialogProcedure) : -1;
             // DialogBoxIndirect returns after the dialog has ended, so the template is no longer
             // needed.
             GlobalFree(block);
             EXPECT_TRUE(result == 7 || result == -1) << result;
             return result == 7;
         }},
        {"CreateDialog",
         [&] { return bool(dialog = CreateDialog(host, "ONE", parent, &EndingDialogProcedure)); },
         [&] {
             // IsWindow covers a null handle as well as one whose window is already gone.
             if (IsWindow(dialog))
                 DestroyWindow(dialog);
             dialog = HWND();
         }},
    };
    for (const auto& operation : operations)
        ExpectCleanFailures(operation);
}

// A control that cannot take more text says so with its ERRSPACE answer and notification and
// keeps what it had.
TEST_F(PlatformFailures, DISABLED_ControlsAnswerErrSpace) {
    // The controls are made once, before the failures start, so the operations test only the
    // messages sent to them.
    HWND list = Control("ListBox", LBS_NOTIFY, 1);
    HWND combo = Control("ComboBox", CBS_DROPDOWN, 2);
    HWND edit = Control("Edit", ES_MULTILINE, 3);
    ASSERT_TRUE(list && combo && edit);
    const std::string long_text(300, 'x');
    // Room for the 300 characters and a terminator. Being static, it can be used by item_text
    // without a capture.
    static char text[400];
    auto expect_told = [&](LRESULT result, LRESULT errspace, WORD notification) {
        // A notification is demanded only when the answer is the error value; a run that failed in
        // another way is judged by its caller.
        if (result == errspace) {
            EXPECT_TRUE(notifications.got(notification)) << "not told of the failure";
        }
        // Emptied after each check so that the next one cannot be satisfied by an old
        // notification.
        notifications.count = 0;
    };
    // The last argument goes out as wParam: an item index for the list messages, but the buffer
    // size for WM_GETTEXT. The view returned is valid until the next call overwrites text.
    auto item_text = [](HWND control, UINT get_text, int index) {
        // If the control copies nothing, the result is an empty string and not the previous item.
        text[0] = '\0';
        SendMessage(control, get_text, WPARAM(index), reinterpret_cast<LPARAM>(text));
        return std::string_view(text);
    };
    const FailingOperation operations[] = {
        {"LB_ADDSTRING",
         [&] {
             LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(long_text.c_str()));
             expect_told(index, LB_ERRSPACE, WORD(LBN_ERRSPACE));
             // The cleanup empties the list between runs, so the count is 1 after success and 0
             // after failure.
             EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), index < 0 ? 0 : 1);
             return index >= 0 && item_text(list, LB_GETTEXT, int(index)) == long_text;
         },
         [&] { SendMessage(list, LB_RESETCONTENT, 0, 0); }},
        {"CB_ADDSTRING",
         [&] {
             LRESULT index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(long_text.c_str()));
             expect_told(index, CB_ERRSPACE, WORD(CBN_ERRSPACE));
             EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), index < 0 ? 0 : 1);
             return index >= 0 && item_text(combo, CB_GETLBTEXT, int(index)) == long_text;
         },
         [&] { SendMessage(combo, CB_RESETCONTENT, 0, 0); }},
        {"WM_SETTEXT to an edit",
         [&] {
             BOOL set = BOOL(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(long_text.c_str())));
             // The edit answers zero for failure and not a negative code, so success is passed as
             // 1 and 0 stands for the error value.
             expect_told(set ? 1 : 0, 0, EN_ERRSPACE);
             EXPECT_EQ(item_text(edit, WM_GETTEXT, 400), set ? long_text : "")
                 << "the edit keeps what it had";
             return set != FALSE;
         },
         [&] { SetWindowText(edit, ""); }},
        {"EM_REPLACESEL",
         [&] {
             SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(long_text.c_str()));
             // EM_REPLACESEL returns no result, so success is judged by reading the text back. The
             // edit was empty, so the inserted text is all of it.
             return item_text(edit, WM_GETTEXT, 400) == long_text;
         },
         [&] { SetWindowText(edit, ""); }},
    };
    for (const auto& operation : operations)
        ExpectCleanFailures(operation);
}

} // namespace
