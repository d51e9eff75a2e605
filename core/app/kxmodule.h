// A loaded module: instance handle, data segment, command line, name, window class, main window.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <windows.h>

class KxWindowClass;
class KxWindow;
class KxFontList;

constexpr unsigned short KX_MODULE_NAME_STRING = 3401;
constexpr WORD KX_MODULE_HAS_CLASS = 0x0001;

class KXCORE_API KxModule : public KxObject {
public:
    KxModule(unsigned short instance, const char* cmdLine, unsigned short dataSeg);

    void Display(const char* prefix) override;

    void SetWindowClass(KxWindowClass* windowClass);
    void SetMainWindow(KxWindow* window) { opMainWindow = window; }
    void SetFontList(KxFontList* fontList) { opFontList = fontList; }
    // The module's face list, made for the main window on first use; null while there is no main window.
    KxFontList* GetFontList();

    WORD GetDataSeg() const { return wDataSeg; }
    WORD GetHandle() const { return hHandle; }
    const char* GetCmdLine() const { return caCmdLine; }
    const char* GetName() const { return caName; }
    WORD GetFlags() const { return wFlags; }
    WORD GetDevFlags() const { return wDevFlags; }
    KxWindowClass* GetWindowClass() const { return opWindowClass; }
    KxWindow* GetMainWindow() const { return opMainWindow; }

protected:
    WORD wDataSeg;
    WORD hHandle;
    char caCmdLine[257];
    char caName[16];
    WORD wFlags;
    WORD wDevFlags;
    KxWindowClass* opWindowClass;
    KxWindow* opMainWindow;
    KxFontList* opFontList;
};
