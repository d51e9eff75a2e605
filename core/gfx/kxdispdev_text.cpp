// The display device's text: measuring, output with control characters and tabs, formatted output,
// text in rectangles, and clearing.
#include <kx/core/gfx/kxappres.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxfont.h>
#include <kx/core/object/kxformat.h>

#include <algorithm>
#include <cstring>

namespace {

// Printable characters are written in runs of at most this many.
constexpr int max_run = 255;
// Lines of a multi-line text are measured up to this many characters.
constexpr std::size_t max_measured_line = 256;
// Formatted text is composed in a buffer of this size.
constexpr std::size_t format_buffer_size = 512;
// What a device without DC takes a character to measure.
constexpr short offline_char_width = 8;
constexpr short offline_line_height = 15;

// value * numerator / denominator in 32 bits; an extent of 0 leaves the value unscaled.
int Scale(int value, int numerator, int denominator) {
    if (denominator == 0)
        return value;
    // The product is formed before the division so that the fraction is not lost early: 16 * 100 /
    // 200 gives 8, where 100 / 200 taken first would give 0.
    return static_cast<int>(static_cast<std::int32_t>(value) * numerator / denominator);
}

} // namespace

// ----- Measuring ---------------------------------------------------------------------------------

KxSize KxDisplayDevice::GetTextSize(const char* text, int withLeading) {
    if (!text)
        text = "";
    // A text with a line feed is split, and each line is measured by a call of this same method;
    // the widest line gives the width and the heights add up. The copied lines hold no line feed,
    // so the recursion goes one level deep.
    if (std::strchr(text, '\n')) {
        short width = 0;
        short height = 0;
        for (const char* line = text;;) {
            const std::size_t length = std::strcspn(line, "\r\n");
            char measured[max_measured_line + 1];
            // Characters beyond the limit are left out of the copy and add nothing to the width.
            const std::size_t kept = std::min(length, max_measured_line);
            std::memcpy(measured, line, kept);
            measured[kept] = '\0';
            const KxSize size = GetTextSize(measured, withLeading);
            width = std::max(width, size.GetWidth());
            height = static_cast<short>(height + size.GetHeight());
            const char* end = line + length;
            if (!*end)
                break;
            // A \r\n pair counts as one break. A break at the end of the text still opens an empty
            // last line: on a device that is not live, "A\n" measures 8 wide and 30 high.
            line = end + (end[0] == '\r' && end[1] == '\n' ? 2 : 1);
        }
        return KxSize(width, height);
    }
    const int length = static_cast<int>(std::strlen(text));
    // Without a live DC the size is an estimate from fixed character cells, with or without
    // leading: "abc" gives 24 by 15.
    if (!IsLive())
        return KxSize(static_cast<short>(offline_char_width * length), offline_line_height);

    SelectDC();
    const DWORD extent = GetTextExtent(hDC, text, length);
    const short width = static_cast<short>(LOWORD(extent));
    // Used when GDI reports a height of 0: first the font's own height if it has one, then the
    // last measured character height. A coCharHeight below 2 counts as unusable and gives 15
    // instead.
    auto fallback = [this] {
        if (opFont && opFont->GetSize().GetHeight())
            return opFont->GetSize().GetHeight();
        return coCharHeight < 2 ? offline_line_height : coCharHeight;
    };
    short height;
    if (withLeading) {
        TEXTMETRIC metrics{};
        GetTextMetrics(hDC, &metrics);
        height = static_cast<short>(metrics.tmHeight + metrics.tmExternalLeading);
        if (height == 0) {
            height = fallback();
            // An eighth of the height serves as the leading, so 16 becomes 18.
            height = static_cast<short>(height + height / 8);
        }
    } else {
        height = static_cast<short>(HIWORD(extent));
        if (height == 0)
            height = fallback();
    }
    ReleaseDC();
    return KxSize(width, height);
}

short KxDisplayDevice::GetCharWidth(int ch) {
    const char text[2] = {static_cast<char>(ch), '\0'};
    coCharWidth = GetTextSize(text, 0).GetWidth();
    return coCharWidth;
}

// The result also stays in coCharHeight, which GetTextSize falls back on and which the ClearToEnd
// methods take as the height of the cursor's line.
short KxDisplayDevice::GetCharHeight(int ch) {
    const char text[2] = {static_cast<char>(ch), '\0'};
    coCharHeight = GetTextSize(text, 0).GetHeight();
    return coCharHeight;
}

// The height of one line of the current font, in logical units.
short KxDisplayDevice::LineHeight() {
    // Works on hDC as it stands, so the caller must have selected the DC, as PutStr does before
    // its loop.
    TEXTMETRIC metrics{};
    GetTextMetrics(hDC, &metrics);
    return static_cast<short>(Scale(metrics.tmHeight + metrics.tmExternalLeading, coWinExtY, coViewExtY));
}

// ----- Output ------------------------------------------------------------------------------------

int KxDisplayDevice::PutStr(const char* text) {
    if (!text)
        text = "";
    SelectDC();
    char run[max_run];
    int count = 0;
    // Writes the collected run at the cursor and takes the cursor from where the DC left it.
    auto flush = [&] {
        // An empty run counts as written, so control characters in a row cause no output call.
        if (count == 0)
            return true;
        const BOOL written = TextOut(hDC, oTextCursor.GetX(), AdjustY(oTextCursor.GetY()), run, count);
        count = 0;
        if (written)
            TakeCursor();
        return written != 0;
    };
    int result = 1;
    for (const char* p = text;; ++p) {
        // Unsigned, so that bytes from 0x80 up compare above the space and are printed; as
        // negative values they would land among the control characters.
        const auto ch = static_cast<unsigned char>(*p);
        if (ch >= ' ') {
            run[count++] = static_cast<char>(ch);
            // The buffer is emptied as soon as it is full: 300 printable characters go out as 255
            // here and 45 at the terminator.
            if (count == max_run && !flush()) {
                result = 0;
                break;
            }
            continue;
        }
        // Pending text must be out before a control character acts, since the moves below start
        // from the cursor at the end of that text. The terminator passes here too, which writes
        // the last run.
        if (!flush()) {
            result = 0;
            break;
        }
        if (ch == '\0')
            break;
        short x = oTextCursor.GetX();
        short y = oTextCursor.GetY();
        switch (ch) {
        case '\b':
            // Steps back by the width of a space, whatever character was written there, stops at 0
            // and erases nothing.
            x = static_cast<short>(std::max(0, x - GetCharWidth(' ')));
            break;
        case '\t': {
            // Without a tab width the tab is ignored; the remainder below would divide by zero.
            if (wTabWidth == 0)
                continue;
            const short height = LineHeight();
            const int tab = wTabWidth;
            // The next stop counted from wTabOrigin: with origin 0, width 40 and x 50 it is 50 +
            // 40 - 10 = 80. An x already on a stop moves a full width, from 80 to 120.
            const short next = static_cast<short>(x + tab - (x - static_cast<int>(wTabOrigin)) % tab);
            Clear(KxRectangle(oTextCursor, KxSize(static_cast<short>(next - x), height), IsTopDown()));
            x = next;
            break;
        }
        case '\r':
            // A lone \r returns to column 0 of the same line. Before \n it is skipped, so that the
            // pair makes one line break.
            if (p[1] != '\n') {
                x = 0;
                break;
            }
            ++p;
            [[fallthrough]];
        case '\n': {
            // Has to come before the cursor moves, because ClearToEndOfLine starts from
            // oTextCursor.
            if (wFlags & KX_DEV_CLEAR_LINE_END)
                ClearToEndOfLine();
            const short height = LineHeight();
            x = 0;
            y = static_cast<short>(IsTopDown() ? y + height : y - height);
            break;
        }
        default:
            continue;
        }
        oTextCursor = KxPosition(x, y);
        PlaceCursor();
    }
    ReleaseDC();
    return result;
}

int KxDisplayDevice::PosStr(const KxPosition& position, const char* text) {
    MoveTo(position);
    return PutStr(text);
}

int KxDisplayDevice::PutText(const KxRectangle& rectangle, unsigned short format, const char* text) {
    if (!text)
        text = "";
    SelectDC();
    ::SetTextAlign(hDC, 0);
    int result = 1;
    if (format & 0x8000) {
        const short textWidth = GetTextSize(text, 0).GetWidth();
        const int extra = Scale(rectangle.Width() - textWidth, coViewExtX, coWinExtX);
        // The room left over is spread across the spaces: 20 units over 4 spaces widen each by 5.
        // Text that already fills the rectangle, or has no spaces, is written as it is.
        if (extra > 0) {
            if (const auto spaces = std::count(text, text + std::strlen(text), ' '))
                SetTextJustification(hDC, extra, static_cast<int>(spaces));
        }
        result = PosStr(rectangle.Origin(), text);
    } else {
        KxRect rect = DeviceRect(rectangle);
        UINT drawFormat = format;
        // DrawText honours bottom and centre alignment only for single-line text.
        if (format & (DT_BOTTOM | DT_VCENTER))
            drawFormat |= DT_SINGLELINE;
        DrawText(hDC, text, -1, &rect, drawFormat);
    }
    ::SetTextAlign(hDC, wTextAlign);
    ReleaseDC();
    return result;
}

// The expanded text takes PutStr's path, so tabs and line breaks that come in through the
// arguments move the cursor as well.
int KxDisplayDevice::FrmtPutStr(const char* format, ...) {
    char text[format_buffer_size];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    return PutStr(text);
}

int KxDisplayDevice::FrmtPosStr(const KxPosition& position, const char* format, ...) {
    char text[format_buffer_size];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    return PosStr(position, text);
}

int KxDisplayDevice::FrmtPutText(const KxRectangle& rectangle, unsigned short textFormat, const char* format,
                                 ...) {
    char text[format_buffer_size];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    return PutText(rectangle, textFormat, text);
}

// ----- Clearing ----------------------------------------------------------------------------------

void KxDisplayDevice::Clear(const KxRectangle& rectangle) {
    if (!IsLive())
        return;
    SelectDC();
    // The stock brush belongs to the system and the other to opBackground, so neither is deleted
    // here.
    const HBRUSH brush =
        opBackground ? HBRUSH(opBackground->GetHandle()) : HBRUSH(GetStockObject(WHITE_BRUSH).value());
    const KxRect rect = DeviceRect(rectangle);
    FillRect(hDC, &rect, brush);
    ReleaseDC();
}

void KxDisplayDevice::Clear() {
    Clear(oUserRect);
    // Bottom-up, y is the lower edge of a line, so the first line sits one character below the
    // top: 400 - 16 = 384. The cursor is reset even without a DC.
    oTextCursor = KxPosition(0, IsTopDown() ? 0 : static_cast<short>(GetUserHeight() - GetCharHeight('H')));
    if (hDC)
        PlaceCursor();
}

namespace {

// The larger side, so that a rectangle with its sides swapped still gives the right-hand edge.
short RightEdge(const KxRectangle& r) {
    return std::max(r.GetLeft(), r.GetRight());
}

} // namespace

void KxDisplayDevice::ClearToEndOfLine() {
    // The height is whatever coCharHeight last held; nothing is measured here.
    const short width = static_cast<short>(RightEdge(oUserRect) - oTextCursor.GetX());
    Clear(KxRectangle(oTextCursor, KxSize(width, coCharHeight), IsTopDown()));
}

void KxDisplayDevice::ClearToEndOfPage() {
    const short left = std::min(oUserRect.GetLeft(), oUserRect.GetRight());
    const short low = std::min(oUserRect.GetTop(), oUserRect.GetBottom());
    const short high = std::max(oUserRect.GetTop(), oUserRect.GetBottom());
    const short y = oTextCursor.GetY();
    // At column 0 the cursor's own line is cleared too, otherwise clearing starts with the line
    // after it. Top-down with y 32 and height 16, that is from 32 or from 48.
    const bool wholeLine = oTextCursor.GetX() == 0;
    if (IsTopDown()) {
        // The cursor's line runs from y down to y + one character.
        const short top = wholeLine ? y : static_cast<short>(y + coCharHeight);
        Clear(KxRectangle(left, top, RightEdge(oUserRect), high));
    } else {
        // The cursor's line runs from y up to y + one character.
        const short top = wholeLine ? static_cast<short>(y + coCharHeight) : y;
        Clear(KxRectangle(left, top, RightEdge(oUserRect), low));
    }
}
