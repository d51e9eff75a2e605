// The clipboard, opened through a window for every operation and closed again before it returns:
// renderable data, texts and bitmaps go onto it in any format and come back from it.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxrenderfmt.h>

#include <windows.h>

#include <cstdint>

class KxBitmap;
class KxRenderableData;
class KxWindow;

class KXEXTRA_API KxClipboard : public KxObject {
public:
    explicit KxClipboard(KxWindow* window);

    // Every operation gives 0 (or nothing) when the clipboard cannot be opened.

    // Puts the handle on the clipboard in the format, which takes it over; a null handle promises the
    // data, rendered on request. 1 when the clipboard took it.
    int SetHandle(const KxFormat& format, HANDLE handle);
    // A copy of the data in a shareable block, or the promise of data without any.
    int SetData(const KxFormat& format, const void* data, std::uint32_t len);
    // The text and its terminator, as CF_TEXT.
    int SetText(const char* text);
    // The bitmap's handle as CF_BITMAP; the bitmap no longer owns it, the clipboard does. A null bitmap
    // promises one.
    int SetBitmap(KxBitmap* bitmap);
    // The object's data in the format, with a zero byte after it; 0 when the object gives none.
    int SetObject(const KxFormat& format, KxRenderableData& object);

    // 1 when the clipboard holds the format.
    int IsType(const KxFormat& format);
    // The format after `previous` in the clipboard's order (after the identifier 0: the first); the
    // identifier 0 after the last.
    KxFormat GetType(const KxFormat& previous);
    // The clipboard's own handle of the format; 1 when there is one.
    int GetHandle(const KxFormat& format, HANDLE& handle);
    // Copies len bytes of the data in the format; 0 when there is none, or less (then what there is).
    int GetData(const KxFormat& format, void* buffer, std::uint32_t len);
    // Copies the text, at most max - 1 characters and a terminator; 0 without text.
    int GetText(char* buffer, std::uint32_t max);
    // The length of the clipboard's text; 0 without text.
    std::uint32_t GetTextLen();
    // A new bitmap of the window's module holding a copy of the clipboard's bitmap, the caller's; 0,
    // and no bitmap, without one.
    int GetBitmap(KxBitmap*& bitmap);
    // Hands the clipboard's data in the format to the object; 1 when it took some.
    int GetObject(const KxFormat& format, KxRenderableData& object);
    // Empties the clipboard; the window's owns it then.
    int Clear();

    void Display(const char* prefix) override;

private:
    // Opened through the window for as long as it lives.
    class Opened;

    HANDLE Put(const KxFormat& format, HANDLE handle);
    // The text on the open clipboard and its length within its block; null without text.
    const char* Text(HGLOBAL& block, std::uint32_t& length);

    KxWindow* opWindow;
};
