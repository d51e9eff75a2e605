// The draw graphics whose drawing is one call of the device: Shape::PutShape, made between DrawSetup
// and DrawReset. Erasing makes the same call with the background's tools. Both always give 1, so a
// device that fails does not stop a graphic list.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxdrawgraphic.h>

template <class Shape, class Base = KxDrawGraphic> class KXEXTRA_API KxShapeGraphic : public Base {
public:
    using Base::Base;

    int Draw(KxDisplayDevice* device) override { return Render(device, 1); }
    int UnDraw(KxDisplayDevice* device) override { return Render(device, 0); }

private:
    int Render(KxDisplayDevice* device, int draw) {
        this->DrawSetup(device, draw);
        static_cast<Shape*>(this)->PutShape(*device);
        this->DrawReset();
        return 1;
    }
};
