// The holder of a device context: nested selection and release of one DC.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <windows.h>

class KxApplication;

class KXCORE_API KxDevice : public KxObject {
public:
    KxDevice(unsigned short type, KxApplication* app) : KxObject(type), opApp(app) {}
    // A DC still held is given to the base ReleaseDeviceDC, which keeps it.
    ~KxDevice() override;

    void Display(const char* prefix) override;

    // Where a DC comes from and goes back to; the base has none.
    virtual HDC GetDeviceDC();
    virtual void ReleaseDeviceDC(HDC hdc);
    // Puts the device's attributes into a newly obtained DC, and takes them out again.
    virtual void InitializeDC();
    virtual void ResetDC();

    // Installs a DC obtained elsewhere (a paint DC); storing none drops the nesting count to 0.
    void SetDC(HDC hdc);
    // Only the outermost SelectDC obtains and initialises a DC, only the outermost ReleaseDC gives it
    // back; unbalanced calls are reported and counted as far as they can be.
    void SelectDC();
    void ReleaseDC();

    HDC GetDC() const { return hDC; }
    unsigned short GetDCRefCnt() const { return wDCRefCnt; }
    KxApplication* GetApp() const { return opApp; }
    KxApplication* SetApp(KxApplication* app);

protected:
    HDC hDC;
    unsigned short wDCRefCnt = 0;
    KxApplication* opApp;
};
