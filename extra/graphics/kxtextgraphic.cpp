/*
 * Owns a copy of a text and writes it at the graphic's position, lending the device its font,
 * colours and mode for the one call. SetText and Load replace the buffer, which must come from
 * new[] because the destructor, SetText and Load release it with delete[]. A null cpText means no
 * text.
 */
#include <kx/extra/graphics/kxtextgraphic.h>

#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxfile.h>

#include <cstring>
#include <new>
#include <utility>

KxTextGraphic::KxTextGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                             const char* text)
    : KxGraphicObject(KX_TYPE_TEXTGRAPHIC, id, position, size), oForeColor(KX_BLACK), oBackColor(KX_WHITE) {
    SetText(text);
}

KxTextGraphic::KxTextGraphic()
    : KxGraphicObject(KX_TYPE_TEXTGRAPHIC), oForeColor(KX_BLACK), oBackColor(KX_WHITE) {}

KxTextGraphic::~KxTextGraphic() {
    delete[] cpText;
}

int KxTextGraphic::SetText(const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    // With equal lengths the old terminator is already in the right place: "abc" becomes "xyz" by
    // copying three bytes.
    if (text && cpText && std::strlen(cpText) == length) {
        std::memcpy(cpText, text, length);
        return 1;
    }
    delete[] cpText;
    // Cleared at once, so that a null text or a failed allocation leaves no pointer to the freed
    // buffer.
    cpText = nullptr;
    if (!text)
        return 1;
    cpText = new (std::nothrow) char[length + 1];
    if (!cpText)
        return 0;
    std::memcpy(cpText, text, length + 1);
    return 1;
}

KxColor KxTextGraphic::SetForeColor(KxColor color) {
    return std::exchange(oForeColor, color);
}

KxColor KxTextGraphic::SetBackColor(KxColor color) {
    return std::exchange(oBackColor, color);
}

unsigned short KxTextGraphic::SetBackMode(unsigned short mode) {
    return std::exchange(wBackMode, mode);
}

KxFont* KxTextGraphic::SetFont(KxFont* font) {
    return std::exchange(opFont, font);
}

int KxTextGraphic::Draw(KxDisplayDevice* device) {
    if (!cpText)
        return 0;
    // The test here and at the end is on opFont, not on the font the device returns, so the
    // device's font is touched only when the graphic has one.
    KxFont* font = opFont ? device->SetFont(opFont) : nullptr;
    int result = 0;
    if (wBackMode == KX_DEVICE_BACKMODE) {
        result = device->PosStr(GetPos(), cpText);
    } else {
        const KxColor text = device->SetTextColor(oForeColor);
        const KxColor back = device->SetBackColor(oBackColor);
        const unsigned short mode = device->SetBackMode(wBackMode);
        result = device->PosStr(GetPos(), cpText);
        device->SetTextColor(text);
        device->SetBackColor(back);
        device->SetBackMode(mode);
    }
    if (opFont)
        device->SetFont(font);
    return result;
}

int KxTextGraphic::UnDraw(KxDisplayDevice* device) {
    // Draw passes only the position, so the size matters here: text reaching outside the rectangle
    // is not cleared.
    device->Clear(GetRect());
    return 1;
}

int KxTextGraphic::Save(KxFile* file) {
    return KxGraphicObject::Save(file) && file->SaveStringPtr(cpText) && oForeColor.Save(file) &&
           oBackColor.Save(file) && file->SaveWord(wBackMode);
}

int KxTextGraphic::Load(KxFile* file) {
    char* text = nullptr;
    if (!KxGraphicObject::Load(file) || !file->LoadStringPtr(text))
        return 0;
    // The old text is given up only once the new one is read; a later failure in the colours or
    // mode keeps the new text.
    delete[] cpText;
    cpText = text;
    if (!cpText[0]) {
        delete[] cpText;
        cpText = nullptr;
    }
    return oForeColor.Load(file) && oBackColor.Load(file) && file->LoadWord(wBackMode);
}
