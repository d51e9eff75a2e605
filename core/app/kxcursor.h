// A mouse cursor: one of seven stock cursors or a cursor resource; it also reads, moves and confines
// the mouse position in screen coordinates oriented like its module's devices.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxsize.h>

class KxRectangle;
class KxResID;

// Stock cursors.
enum : unsigned short {
    KX_ARROW_CURSOR = 1,
    KX_IBEAM_CURSOR = 2,
    KX_WAIT_CURSOR = 3,
    KX_CROSS_CURSOR = 4,
    KX_UPARROW_CURSOR = 5,
    KX_SIZE_CURSOR = 6,
    KX_ICON_CURSOR = 7,
};

class KXCORE_API KxCursor : public KxDispObject {
public:
    // A stock cursor, 1 to 7 above; another type gives the arrow after a message.
    KxCursor(unsigned short type, KxModule* module);
    // A cursor resource, from the identifier's module or else from `module`.
    KxCursor(const KxResID& id, KxModule* module);
    KxCursor();
    KxCursor(const KxCursor&) = delete;
    KxCursor& operator=(const KxCursor&) = delete;
    ~KxCursor() override;

    HCURSOR GetCursor() const { return HCURSOR(hHandle); }

    // The system's display count, not the object's: the new count.
    int Show();
    int Hide();
    // Screen coordinates, y upwards from the bottom unless the module's devices are top-down.
    KxPosition GetPos() const;
    void SetPos(KxPosition position);
    KxSize GetSize() const;
    void Confine(const KxRectangle& rectangle);
    void Unconfine();

protected:
    int blFromRes = 0;

private:
    // Screen y from the framework's convention and back (the same turn both ways).
    int ScreenY(int y) const;
};
