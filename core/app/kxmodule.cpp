/*
 * Builds a module object from its instance handle, command line and data segment, and reads its
 * name from a string resource. Its face list is made on demand from the main window, so unless
 * SetFontList supplies one, SetMainWindow has to come before GetFontList.
 */
#include <kx/core/app/kxmodule.h>

#include <kx/core/gfx/kxfontlist.h>
#include <kx/core/gfx/kxwindev.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxstrutl.h>

namespace {
constexpr unsigned short command_line_size = 257;
constexpr unsigned short name_buffer_length = 15; // LoadString keeps 14 characters of it
} // namespace

KxModule::KxModule(unsigned short instance, const char* cmdLine, unsigned short dataSeg)
    : KxObject(KX_TYPE_MODULE), wDataSeg(dataSeg), hHandle(instance), wFlags(0), wDevFlags(2),
      opWindowClass(nullptr), opMainWindow(nullptr), opFontList(nullptr) {
    KxCopyLimStr(caCmdLine, cmdLine ? cmdLine : "", command_line_size);
    // Emptied first, so a load that writes nothing leaves an empty name for the fallback to
    // replace.
    caName[0] = '\0';
    KxGetResString(KX_MODULE_NAME_STRING, caName, name_buffer_length, this);
    if (!caName[0])
        KxCopyStr(caName, "KxModule");
}

void KxModule::SetWindowClass(KxWindowClass* windowClass) {
    opWindowClass = windowClass;
    wFlags |= KX_MODULE_HAS_CLASS;
}

void KxModule::Display(const char* prefix) {
    DispObjectMsg("%swDataSeg=%04X,\nhHandle=%04X,\ncaCmdLine=[%s],\ncaName=%s,\nwFlags=%04X",
                  prefix ? prefix : "", wDataSeg, hHandle, caCmdLine, caName, wFlags);
}

KxFontList* KxModule::GetFontList() {
    // Nothing is stored while the main window is missing, so a later call can still make the list.
    if (!opFontList && opMainWindow)
        opFontList = new KxFontList(KxWindowDevice(opMainWindow), nullptr);
    return opFontList;
}
