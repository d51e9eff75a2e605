// A graphic drawn with a pen and a brush and three drawing flags: outline, fill and opaque
// background. Every drawing is bracketed by DrawSetup, which puts the graphic's tools (or the library's
// clear ones, or the background's, when erasing) on the device, and DrawReset, which takes them off.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxgraphic.h>

class KxBrush;
class KxPen;

class KXEXTRA_API KxDrawGraphic : public KxGraphicObject {
public:
    // Outlined, neither filled nor opaque, without pen or brush.
    KxDrawGraphic(unsigned short type, unsigned short id, const KxPosition& position, const KxSize& size);
    explicit KxDrawGraphic(unsigned short type = KX_TYPE_DRAWGRAPHIC);

    // Each flag from bit 0 of its argument.
    void SetMode(int frame, int fill, int opaque);
    // 0 or -1.
    int GetFrame() const { return blFrame; }
    int GetFill() const { return blFill; }
    int GetOpaque() const { return blOpaque; }
    void SetFrame(int frame) { blFrame = frame & 1 ? -1 : 0; }
    void SetFill(int fill) { blFill = fill & 1 ? -1 : 0; }
    void SetOpaque(int opaque) { blOpaque = opaque & 1 ? -1 : 0; }

    // The pen and brush stay the caller's; the setters hand back the previous ones.
    KxPen* GetPen() const { return opPen; }
    KxBrush* GetBrush() const { return opBrush; }
    KxPen* SetPen(KxPen* pen);
    KxBrush* SetBrush(KxBrush* brush);

    // Puts the tools of drawing (draw nonzero) or erasing on the device, remembering what they replace
    // in the library's one save area, and selects the device's DC; 1 when the device has a DC.
    int DrawSetup(KxDisplayDevice* device, int draw);
    // Puts back what DrawSetup replaced and releases the DC.
    void DrawReset();

    // After the base record: the flags in one byte, presence markers of pen and brush, then their
    // records. Loading creates the pen and brush it finds; they are the application's.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

protected:
    // Both, as the constructors of the shapes with pen and brush set them.
    void SetTools(KxPen* pen, KxBrush* brush) {
        opPen = pen;
        opBrush = brush;
    }

    int blFrame : 1;
    int blFill : 1;
    int blOpaque : 1;
    KxPen* opPen = nullptr;
    KxBrush* opBrush = nullptr;
};
