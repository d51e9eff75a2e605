// Controls: child windows of the standard control classes (or the application's own), bound to a
// dialog template's control by identifier or created by the framework, and optionally intercepted so
// that their own messages reach the object's handlers first.
#pragma once

#include <kx/core/app/kxwinkinds.h>
#include <kx/core/export.h>
#include <kx/core/object/kxresid.h>

class KxDialog;

class KXCORE_API KxControlWindow : public KxChildWindow {
public:
    // Bound to the dialog's control with the identifier; the dialog must have its window.
    KxControlWindow(KxResID& id, KxDialog* dialog, unsigned short type, KxApplication* app);
    // A control that Create makes, at the position and size in the parent's coordinates.
    KxControlWindow(DWORD style, unsigned short id, KxWindow* parent, const KxPosition& position,
                    const KxSize& size, unsigned short type, KxApplication* app);
    // Destroys a framework-made control's window; a template control's window stays with its dialog.
    ~KxControlWindow() override;

    void Display(const char* prefix) override;
    void DCAttrSet() override;
    // The control's own procedure when intercepted, else the Windows default.
    LONG DefaultEvent(KxEvent* event) override;
    // The control draws itself.
    LONG Paint(KxEvent* event) override;
    LONG DispatchEvent(KxEvent* event) override;
    int Create(const char* title) override;

    // 1: intercept, 0: release, -1: toggle; any other mode only asks. 1 when intercepted afterwards;
    // 0 without a live handle.
    virtual int Intercept(int mode);

protected:
    // The Windows class of the control's type.
    const char* ControlClassName() const;
    // Installs the object on its handle unless it is installed already.
    void InstallControl();

    WNDPROC fpOldWndProc = nullptr;

private:
    void BindToDialog(KxDialog* dialog);
};
