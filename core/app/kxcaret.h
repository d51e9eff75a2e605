// The text caret of a window, placed and sized in the window's user coordinates. Windows allows one
// caret per task: an owner makes it when its window gets the focus and destroys it when the focus
// goes.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxdispobj.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxsize.h>

class KxBitmap;
class KxWindow;

class KXCORE_API KxCaret : public KxDispObject {
public:
    // A solid (grey 0) or grey caret; a width of 0 is 2, a height of 0 the window's letter H. Made,
    // placed and shown.
    KxCaret(KxWindow* window, const KxPosition& position, const KxSize& size, int grey, KxModule* module);
    // A caret of the bitmap's picture, made, placed and shown.
    KxCaret(KxWindow* window, KxBitmap* bitmap, const KxPosition& position, KxModule* module);
    KxCaret(const KxCaret&) = delete;
    KxCaret& operator=(const KxCaret&) = delete;
    // Hidden and destroyed.
    ~KxCaret() override;

    void Display(const char* prefix) override;

    KxPosition GetPos() const;
    void SetPos(const KxPosition& position);
    KxSize GetSize() const { return oSize; }
    // Makes the caret again in the new size, where it was and as visible as it was.
    void SetSize(const KxSize& size);
    // The system's blink time, for all carets.
    unsigned short GetBlink() const;
    void SetBlink(unsigned short milliseconds);
    // Windows counts hidings; the object remembers only the last call.
    void Show();
    void Hide();
    int IsVisible() const { return blVisible; }

protected:
    KxSize oSize;
    WORD hBmp = 0;
    int iGrey = 0;
    KxWindow* opWin;
    int blVisible = 0;

private:
    HWND WindowHandle() const;
    void Make();
};
