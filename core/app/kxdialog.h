// Dialogs: window objects whose windows the dialog manager builds from a template, through ZELCTL's
// dialog functions, with KXDLGWNDPROC as their dialog procedure.
#pragma once

#include <kx/core/app/kxwindow.h>
#include <kx/core/export.h>
#include <kx/core/object/kxresid.h>

class KXCORE_API KxDialog : public KxWindow {
public:
    KxDialog(KxResID& templateID, KxWindow* parent, KxApplication* app);
    ~KxDialog() override;

    void Display(const char* prefix) override;
    void DCAttrSet() override;
    // 0: the dialog manager does its default processing.
    LONG DefaultEvent(KxEvent* event) override;
    LONG DispatchEvent(KxEvent* event) override;

    // Stores the result; returns it.
    int EndDlg(int result);
    int GetResult() const { return iResult; }

    // Check states of the dialog's buttons; 0 without a live dialog.
    int GetButtonState(unsigned short id);
    int SetButtonState(unsigned short id, unsigned short state);
    // Every identifier from first to last; 0 unless first < last and the range spans fewer than 2000.
    int SetButtonState(unsigned short first, unsigned short last, unsigned short state);
    // Checks the chosen identifier and unchecks the others of the range, with the same bounds.
    int SetExclButtonState(unsigned short first, unsigned short last, unsigned short chosen);

protected:
    // The instance holding the template: its own module's, else the application's.
    HINSTANCE TemplateInstance() const;
    // The steps before either dialog function: the title kept, the window under creation recorded.
    void PrepareCreate(const char* title);

    KxResID oTemplateID;
    int iResult = 0;
    const char* cpTitle = nullptr;

private:
    LONG InitDialogEvent();
    LONG PaintDialogEvent(KxEvent* event);
    // The range operations' bounds.
    bool IsButtonRange(unsigned short first, unsigned short last);
};

// Runs its dialog to completion inside Create.
class KXCORE_API KxModalDialog : public KxDialog {
public:
    KxModalDialog(KxResID& templateID, KxWindow* parent, KxApplication* app);
    ~KxModalDialog() override;

    // 1 once the dialog has run, 0 when it could not be made.
    int Create(const char* title) override;
    // Ends the dialog with result 0.
    int Destroy() override;
    // 0 when it ended the dialog (or there was none); the flags word when it was already ending.
    int EndDlg(int result);
};

// Lives beside the application's other windows; registered with the application from construction
// to destruction, so that the message loop gives it its keyboard interface.
class KXCORE_API KxModelessDialog : public KxDialog {
public:
    KxModelessDialog(KxResID& templateID, KxWindow* parent, KxApplication* app);
    ~KxModelessDialog() override;

    // The dialog's handle, 0 when it cannot be made, 0xFFFF while ZELCTL prepares another dialog.
    int Create(const char* title) override;
    // Posts the close message; 0 without a dialog, the flags word when it is already ending.
    int EndDlg(int result);
};
