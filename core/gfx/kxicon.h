// An icon: a stock icon or an icon resource.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>
#include <kx/core/object/kxsize.h>

class KxResID;

// Stock icons.
enum : unsigned short {
    KX_APPLICATION_ICON = 1,
    KX_HAND_ICON = 2,
    KX_QUESTION_ICON = 3,
    KX_EXCLAMATION_ICON = 4,
    KX_ASTERISK_ICON = 5,
};

class KXCORE_API KxIcon : public KxDispObject {
public:
    // A stock icon, 1 to 5 above.
    KxIcon(unsigned short stock, KxModule* module);
    // An icon resource, from the identifier's module or else from `module`.
    KxIcon(const KxResID& id, KxModule* module);
    KxIcon(const KxIcon&) = delete;
    KxIcon& operator=(const KxIcon&) = delete;
    ~KxIcon() override;

    HICON GetIcon() const { return HICON(hHandle); }
    // The system's icon size.
    KxSize GetSize() const;
};
