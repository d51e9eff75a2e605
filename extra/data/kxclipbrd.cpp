/*
 * Moves data between the program and the Windows clipboard. An Opened guard holds the clipboard
 * open for each access and closes it on the way out; GetBitmap relies on the one in GetHandle.
 * Outgoing data is copied into a movable global block that belongs to the clipboard once accepted.
 * Incoming data is read from a locked block that stays the clipboard's, so it is unlocked but not
 * freed.
 */
#include <kx/extra/data/kxclipbrd.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxrender.h>

#include <algorithm>
#include <cstring>

// Closes the clipboard on early returns too, but only if this guard opened it.
class KxClipboard::Opened {
public:
    explicit Opened(const KxWindow* window)
        : blOpen(OpenClipboard(window ? window->GetHandle() : HWND()) != FALSE) {}
    ~Opened() {
        if (blOpen)
            CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    explicit operator bool() const { return blOpen; }

private:
    bool blOpen;
};

namespace {

HGLOBAL BlockOf(HANDLE handle) {
    return HGLOBAL(handle.value());
}

// A shareable block holding a copy of len bytes, and the space for `extra` more; none on failure.
HGLOBAL CopyBlock(const void* data, std::uint32_t len, std::uint32_t extra) {
    // Zero-filled, so the extra bytes, or the whole block when data is null, start as zeros.
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, len + extra);
    if (!block)
        return block;
    if (data && len) {
        std::memcpy(GlobalLock(block), data, len);
        GlobalUnlock(block);
    }
    return block;
}

// Calls into a renderable object run with the caller's stack segment as data segment.
class StackSegment {
public:
    // The destructor restores the saved segment, so the guard's scope must enclose the calls into
    // the object.
    StackSegment() : wPrevious(_KxSetDSFromSS()) {}
    ~StackSegment() { _KxSetDS(wPrevious); }
    StackSegment(const StackSegment&) = delete;
    StackSegment& operator=(const StackSegment&) = delete;

private:
    unsigned short wPrevious;
};

} // namespace

KxClipboard::KxClipboard(KxWindow* window) : KxObject(KX_TYPE_CLIPBOARD), opWindow(window) {}

HANDLE KxClipboard::Put(const KxFormat& format, HANDLE handle) {
    return SetClipboardData(format.GetID(), handle);
}

int KxClipboard::SetHandle(const KxFormat& format, HANDLE handle) {
    Opened open(opWindow);
    return open && Put(format, handle) == handle;
}

int KxClipboard::SetData(const KxFormat& format, const void* data, std::uint32_t len) {
    Opened open(opWindow);
    if (!open)
        return 0;
    // Without data no block is allocated, and the null handle passed on means delayed rendering.
    HGLOBAL block;
    if (data) {
        block = CopyBlock(data, len, 0);
        if (!block) {
            KxDispMsg("KxClipboard:  Unable to allocate clipboard buffer.");
            return 0;
        }
    }
    if (Put(format, HANDLE(block.value())) != HANDLE(block.value())) {
        // A refused block is still ours to free; an accepted one must not be touched again.
        if (block)
            GlobalFree(block);
        return 0;
    }
    return 1;
}

int KxClipboard::SetText(const char* text) {
    // The terminator counts: "abc" is stored as 4 bytes.
    return SetData(KX_FMT_TEXT, text, text ? static_cast<std::uint32_t>(std::strlen(text) + 1) : 0);
}

int KxClipboard::SetBitmap(KxBitmap* bitmap) {
    Opened open(opWindow);
    if (!open)
        return 0;
    if (!bitmap)
        return Put(KX_FMT_BITMAP, HANDLE()) == HANDLE();
    const HANDLE handle(bitmap->GetHandle().value());
    // A null handle is refused here, since the clipboard would take it as a promise.
    if (!handle || Put(KX_FMT_BITMAP, handle) != handle)
        return 0;
    bitmap->AddFlags(KX_DATA_NOT_OWNED); // the clipboard keeps the handle
    return 1;
}

int KxClipboard::SetObject(const KxFormat& format, KxRenderableData& object) {
    Opened open(opWindow);
    if (!open)
        return 0;
    StackSegment segment;
    const std::uint32_t len = object.GetLen(format);
    // One byte more than the object announces, so the zero byte fits even when GetData fills all
    // len bytes: 5 bytes of data use a block of 6.
    HGLOBAL block = CopyBlock(nullptr, len, 1);
    if (!block) {
        KxDispMsg("KxClipboard:  Unable to allocate clipboard buffer.");
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    const std::uint32_t count = object.GetData(bytes, len, format);
    bytes[count] = 0;
    GlobalUnlock(block);
    if (count == 0 || Put(format, HANDLE(block.value())) != HANDLE(block.value())) {
        GlobalFree(block);
        return 0;
    }
    return 1;
}

int KxClipboard::IsType(const KxFormat& format) {
    Opened open(opWindow);
    if (!open)
        return 0;
    // Passing 0 gives the first format, passing a format gives the next one, and 0 ends the walk.
    for (UINT listed = EnumClipboardFormats(0); listed; listed = EnumClipboardFormats(listed))
        if (listed == format.GetID())
            return 1;
    return 0;
}

KxFormat KxClipboard::GetType(const KxFormat& previous) {
    Opened open(opWindow);
    return KxFormat(static_cast<unsigned short>(open ? EnumClipboardFormats(previous.GetID()) : 0));
}

int KxClipboard::GetHandle(const KxFormat& format, HANDLE& handle) {
    Opened open(opWindow);
    handle = open ? GetClipboardData(format.GetID()) : HANDLE();
    return handle ? 1 : 0;
}

int KxClipboard::GetData(const KxFormat& format, void* buffer, std::uint32_t len) {
    Opened open(opWindow);
    const HGLOBAL block = open ? BlockOf(GetClipboardData(format.GetID())) : HGLOBAL();
    const void* data = block ? GlobalLock(block) : nullptr;
    if (!data)
        return 0;
    // The system may round this size up above what was stored. With 60 bytes held and 100 asked
    // for, 60 are copied and the result is 0.
    const std::uint32_t held = GlobalSize(block);
    std::memcpy(buffer, data, std::min(len, held));
    GlobalUnlock(block);
    return held >= len;
}

const char* KxClipboard::Text(HGLOBAL& block, std::uint32_t& length) {
    // The caller must have the clipboard open, and must unlock the block when the result is not
    // null.
    block = BlockOf(GetClipboardData(CF_TEXT));
    const auto* text = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    // Bounded by the block size, so text without a terminator is not read past its block.
    length = text ? static_cast<std::uint32_t>(strnlen(text, GlobalSize(block))) : 0;
    return text;
}

int KxClipboard::GetText(char* buffer, std::uint32_t max) {
    Opened open(opWindow);
    HGLOBAL block;
    std::uint32_t length = 0;
    const char* text = open ? Text(block, length) : nullptr;
    if (!text)
        return 0;
    // With max 5, "clipboard" arrives as "clip" and a terminator. With max 0 nothing is written,
    // yet the result still tells that there is text.
    if (max) {
        const std::uint32_t count = std::min(length, max - 1);
        std::memcpy(buffer, text, count);
        buffer[count] = '\0';
    }
    GlobalUnlock(block);
    return 1;
}

std::uint32_t KxClipboard::GetTextLen() {
    Opened open(opWindow);
    HGLOBAL block;
    std::uint32_t length = 0;
    if (open && Text(block, length))
        GlobalUnlock(block);
    return length;
}

int KxClipboard::GetBitmap(KxBitmap*& bitmap) {
    bitmap = nullptr;
    HANDLE handle;
    if (!GetHandle(KX_FMT_BITMAP, handle))
        return 0;
    auto* copy = new KxBitmap(opWindow ? opWindow->GetApp() : nullptr);
    // SetData gets the handle value itself as its data, not the bitmap's bits.
    const WORD value = handle.value();
    if (!copy->SetData(&value, sizeof value, KX_FMT_BITMAP)) {
        delete copy;
        return 0;
    }
    copy->RemoveFlags(KX_DATA_MODIFIED);
    bitmap = copy;
    return 1;
}

int KxClipboard::GetObject(const KxFormat& format, KxRenderableData& object) {
    Opened open(opWindow);
    const HGLOBAL block = open ? BlockOf(GetClipboardData(format.GetID())) : HGLOBAL();
    const void* data = block ? GlobalLock(block) : nullptr;
    if (!data)
        return 0;
    std::uint32_t taken = 0;
    {
        // The inner scope restores the data segment before the block is unlocked.
        StackSegment segment;
        taken = object.SetData(data, GlobalSize(block), format);
    }
    GlobalUnlock(block);
    return taken != 0;
}

int KxClipboard::Clear() {
    Opened open(opWindow);
    return open && EmptyClipboard();
}

void KxClipboard::Display(const char* prefix) {
    char title[80] = "(none)";
    if (opWindow)
        opWindow->GetTitle(title);
    DispObjectMsg("%sUser window = \"%s\"", prefix ? prefix : "", title);
}
