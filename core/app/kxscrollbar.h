// Scroll bars: scroll-bar controls (from a template or made by the framework, placed anywhere or
// along the parent's edge) and the parent window's own standard bars, which have no window of their
// own. The dispatcher moves their thumbs and remembers their positions.
#pragma once

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxcontrol.h>
#include <kx/core/export.h>
#include <kx/core/object/kxlimits.h>

#include <cstdint>

// What a scroll bar object stands for.
enum : unsigned char {
    KX_BAR_WINDOW_VERT = 1,  // the parent's own vertical bar
    KX_BAR_WINDOW_HORIZ = 2, // the parent's own horizontal bar
    KX_BAR_VERT = 3,         // a vertical control
    KX_BAR_HORIZ = 4,        // a horizontal control
    KX_BAR_SIZE_BOX = 5,     // a size box in the parent's lower right corner
};

class KXCORE_API KxScrollBar : public KxControlWindow {
public:
    KxScrollBar(KxResID& id, KxDialog* dialog, unsigned short barType, KxApplication* app);
    // Made at once for the control types.
    KxScrollBar(DWORD style, unsigned short id, KxWindow* parent, const KxPosition& position,
                const KxSize& size, unsigned short barType, KxApplication* app);
    // Along the parent's edge, made at once for the control types; with both bars each leaves the corner.
    KxScrollBar(unsigned short id, KxWindow* parent, unsigned short barType, DWORD style, int bothBars,
                KxApplication* app);
    ~KxScrollBar() override;

    void Display(const char* prefix) override;

    // 0 for types without a thumb, or without the window they need.
    std::int32_t GetThumbPos();
    // The previous position; the low 16 bits are set, with redrawing.
    int SetThumbPos(std::int32_t position);
    KxLimits GetRange();
    int SetRange(const KxLimits& range);
    int Show(KxShowCommand show);
    int Hide();
    // Along the parent's edge again, as at construction (control types only).
    void RePos();

    unsigned char GetBarType() const { return bType; }
    int GetLineSize() const { return iLineSize; }
    void SetLineSize(int size) { iLineSize = size; }
    int GetPageSize() const { return iPageSize; }
    void SetPageSize(int size) { iPageSize = size; }
    // The position the bar remembers, as the dispatcher last set it.
    std::int32_t GetCrntPos() const { return lCrntPos; }
    void SetCrntPos(std::int32_t position) { lCrntPos = position; }

protected:
    unsigned char bType;
    unsigned char bBothBars = 0;
    int iLineSize = 1;
    int iPageSize = 12;
    std::int32_t lCrntPos = 0;

private:
    // The window and the bar code that Windows' scroll calls take; false when the type has none or the
    // window is missing.
    bool ScrollTarget(HWND& window, int& bar) const;
    bool IsControlType() const;
};

class KXCORE_API KxVertScrollBar : public KxScrollBar {
public:
    KxVertScrollBar(KxResID& id, KxDialog* dialog, KxApplication* app);
    KxVertScrollBar(unsigned short id, KxWindow* parent, const KxPosition& position, const KxSize& size,
                    KxApplication* app);
    // Along the parent's right edge.
    KxVertScrollBar(unsigned short id, KxWindow* parent, int bothBars, KxApplication* app);
    // The parent's own vertical bar.
    KxVertScrollBar(KxWindow* parent, KxApplication* app);
    ~KxVertScrollBar() override;

    int GetWidth();
};

class KXCORE_API KxHorizScrollBar : public KxScrollBar {
public:
    KxHorizScrollBar(KxResID& id, KxDialog* dialog, KxApplication* app);
    KxHorizScrollBar(unsigned short id, KxWindow* parent, const KxPosition& position, const KxSize& size,
                     KxApplication* app);
    // Along the parent's bottom edge.
    KxHorizScrollBar(unsigned short id, KxWindow* parent, int bothBars, KxApplication* app);
    // The parent's own horizontal bar.
    KxHorizScrollBar(KxWindow* parent, KxApplication* app);
    ~KxHorizScrollBar() override;

    int GetHeight();
};
