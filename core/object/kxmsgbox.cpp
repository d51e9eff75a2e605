/*
 * MessageBox runs inside the constructor, so construction finishes only once the user has
 * answered, and the answer is kept for GetResult.
 */
#include <kx/core/object/kxmsgbox.h>

#include <kx/core/app/kxmodule.h>
#include <kx/core/app/kxwinref.h>

KxMsgBox::KxMsgBox(const char* text, const char* caption, unsigned short type, KxWindow* owner,
                   KxModule* module)
    : KxObject(KX_TYPE_MSGBOX) {
    if (!caption)
        caption = module ? module->GetName() : "Error";
    iResult = MessageBox(KxWindowHandle(owner), text, caption, type);
}

KxErrorBox::KxErrorBox(const char* text, KxWindow* owner, KxModule* module)
    : KxMsgBox(text, nullptr, MB_ICONSTOP | MB_OK, owner, module) {
    // The base constructor has already stored KX_TYPE_MSGBOX, so the type is replaced here, after
    // the box has closed.
    SetType(KX_TYPE_ERRORBOX);
}
