// Makes a module's data segment current for as long as the scope lives, as every call from the library
// into code that an application may override is made.
#pragma once

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxlibrary.h>

class KxDataSegScope {
public:
    explicit KxDataSegScope(const KxModule* module)
        : wPrevious(module ? SetCurrentDataSegment(module->GetDataSeg()) : GetCurrentDataSegment()) {}
    ~KxDataSegScope() { SetCurrentDataSegment(wPrevious); }
    KxDataSegScope(const KxDataSegScope&) = delete;
    KxDataSegScope& operator=(const KxDataSegScope&) = delete;

private:
    unsigned short wPrevious;
};
