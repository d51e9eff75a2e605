// Message boxes shown at construction, keeping the answer.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <windows.h>

class KxModule;
class KxWindow;

class KXCORE_API KxMsgBox : public KxObject {
public:
    // A null caption stands for the module's name, or "Error" without a module.
    KxMsgBox(const char* text, const char* caption, unsigned short type, KxWindow* owner, KxModule* module);
    ~KxMsgBox() override = default;

    int GetResult() const { return iResult; }

protected:
    int iResult;
};

class KXCORE_API KxErrorBox : public KxMsgBox {
public:
    KxErrorBox(const char* text, KxWindow* owner, KxModule* module);
    ~KxErrorBox() override = default;
};
