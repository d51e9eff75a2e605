// A text written from the graphic's position in colours and a background mode of its own, or in the
// device's; erasing clears the graphic's whole rectangle.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxgraphic.h>

#include <kx/core/object/kxcolor.h>

class KxFont;

// The background mode that leaves the device's colours and mode as they are.
constexpr unsigned short KX_DEVICE_BACKMODE = 4;

class KXEXTRA_API KxTextGraphic : public KxGraphicObject {
public:
    // A copy of the text.
    KxTextGraphic(unsigned short id, const KxPosition& position, const KxSize& size, const char* text);
    // No text; black on white in the device's mode and font.
    KxTextGraphic();
    ~KxTextGraphic() override;
    KxTextGraphic(const KxTextGraphic&) = delete;
    KxTextGraphic& operator=(const KxTextGraphic&) = delete;

    const char* GetText() const { return cpText; }
    // Copies the text, into the buffer it has when the length is the same; a null text leaves the
    // graphic without text. 0, and no text, when the copy cannot be allocated.
    int SetText(const char* text);
    // Each setter gives back the previous value.
    KxColor SetForeColor(KxColor color);
    KxColor SetBackColor(KxColor color);
    // TRANSPARENT, OPAQUE or KX_DEVICE_BACKMODE.
    unsigned short SetBackMode(unsigned short mode);
    // The font stays the caller's; null keeps the device's.
    KxFont* SetFont(KxFont* font);

    // 0 without text; else what the device's PosStr gives. The device's colours, mode and font are as
    // before afterwards.
    int Draw(KxDisplayDevice* device) override;
    int UnDraw(KxDisplayDevice* device) override;
    // After the base record: the text, both colours' records and the mode. The font is not stored; an
    // empty stored text loads as no text.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;

private:
    char* cpText = nullptr;
    KxColor oForeColor;
    KxColor oBackColor;
    unsigned short wBackMode = KX_DEVICE_BACKMODE;
    KxFont* opFont = nullptr;
};
