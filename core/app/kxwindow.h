// Every framework window: a display device bound to one Windows window, whose messages reach it as
// events through DispatchEvent and its virtual handlers.
#pragma once

#include <kx/core/export.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxsize.h>

#include <windows.h>

class KxApplication;
class KxCursor;
class KxDataObject;
class KxEvent;
class KxHorizScrollBar;
class KxIcon;
class KxMenu;
class KxScrollBar;
class KxScrollMgr;
class KxVertScrollBar;
class KxWindowClass;

// Window bits of the device flags word.
enum : unsigned short {
    KX_WIN_LIVE = KX_DEV_LIVE,               // bound to its handle and not being destroyed
    KX_WIN_TOP_DOWN = KX_DEV_TOP_DOWN,       // y grows downwards from the top of the client area
    KX_WIN_OWN_COLORS = KX_DEV_ATTR_CHANGED, // a control with colour attributes of its own
    KX_WIN_INSTALLED = 0x0100,               // the window properties naming the object are set
    KX_WIN_TAKEN_CONTROL = 0x0200,           // a control the framework created and took over
    KX_WIN_DESTROYED = 0x0400,               // destroyed or being destroyed
    KX_WIN_TAKEN_OVER = 0x0800,              // a window the framework did not create and took over
    KX_WIN_SHIFT = 0x1000,                   // the Shift key is down, as last seen by the window
    KX_WIN_CONTROL = 0x2000,                 // the Control key is down
    KX_WIN_ALT = 0x4000,                     // the Alt key is down
    KX_WIN_COLORS_CHILDREN = 0x8000,         // answers WM_CTLCOLOR for its child controls
};

// The framework's control message from a child window to its parent: wParam the child's identifier,
// lParam the child's handle (low word) and a notification code (high word).
constexpr UINT KX_CONTROL_MSG = WM_USER + 0x90;

class KXCORE_API KxWindow : public KxDisplayDevice {
public:
    explicit KxWindow(KxApplication* app);
    // Destroys the Windows window, if it still exists.
    ~KxWindow() override;
    KxWindow(const KxWindow&) = delete;
    KxWindow& operator=(const KxWindow&) = delete;

    void Display(const char* prefix) override;
    // A DC of the client area while the window exists.
    HDC GetDeviceDC() override;
    void ReleaseDeviceDC(HDC hdc) override;
    // The user rectangle from the client area, in logical units.
    void UpdateUserRect() override;

    // The handlers, in alphabetical order of their names; see the defaults in their source.
    virtual LONG Activation(KxEvent* event);
    virtual LONG ButtonSnglClk(KxEvent* event);
    virtual LONG ButtonDblClk(KxEvent* event);
    virtual LONG CharKey(KxEvent* event);
    // Turns a control's notification code into a handler call.
    virtual LONG ControlDispatch(KxEvent* event);
    virtual LONG ControlFocus(KxEvent* event);
    virtual LONG CustomControl(KxEvent* event);
    // The Windows default processing, for events of this window only.
    virtual LONG DefaultEvent(KxEvent* event);
    virtual LONG Destroyed(KxEvent* event);
    virtual LONG EditChange(KxEvent* event);
    virtual LONG Focus(KxEvent* event);
    virtual int GetMinMaxSizes(KxSize& minimum, KxSize& maximum);
    virtual LONG HorizScroll(KxEvent* event);
    virtual int Initialize();
    virtual int ItemSize(KxSize* size, int item, void* itemData);
    virtual int ItemDraw(unsigned short action, unsigned short state, KxRectangle& rectangle, int item,
                         void* itemData);
    // -1, 0 or 1; any other result lets the Windows default answer.
    virtual int ItemCompare(int item1, void* data1, int item2, void* data2);
    virtual int ItemDelete(int item, void* itemData);
    virtual LONG KeyDown(KxEvent* event);
    virtual LONG KeyUp(KxEvent* event);
    virtual LONG ListBoxDblClk(KxEvent* event);
    virtual LONG ListBoxSnglClk(KxEvent* event);
    virtual LONG MenuCommand(KxEvent* event);
    virtual LONG MenuInit(KxEvent* event);
    virtual LONG MenuSelect(KxEvent* event);
    virtual LONG MouseDown(KxEvent* event);
    virtual LONG MouseUp(KxEvent* event);
    virtual LONG MouseDblClk(KxEvent* event);
    virtual LONG MouseMove(KxEvent* event);
    virtual LONG MouseDrag(KxEvent* event);
    virtual LONG Move(KxEvent* event);
    virtual LONG OtherEvent(KxEvent* event);
    virtual LONG Paint(KxEvent* event);
    // Nonzero: the window may close.
    virtual LONG QueryEnd(KxEvent* event);
    virtual LONG ReSize(KxEvent* event);
    virtual LONG TimerEvent(KxEvent* event);
    virtual LONG UserEvt(KxEvent* event);
    virtual LONG VertScroll(KxEvent* event);

    // The framework's share of the work for a message, then the handler.
    virtual LONG DispatchEvent(KxEvent* event);
    // The base makes no Windows window: the kinds do.
    virtual int Create(const char* title);
    // Posts (send 0) or sends the close message, which asks QueryEnd.
    virtual int Close(int send);
    virtual int Destroy();
    // Hooks through which data objects make dependent windows repaint.
    virtual int UpdateData(KxDataObject* data, unsigned short code, void* detail);
    virtual int DataUpdated(KxObject* object, unsigned short code, KxObject* other);

    // The same handlers as DispatchEvent, without its own work, for events an application forwards.
    LONG RelayEvent(KxEvent* event);

    // Binds the object to a new handle, as the first message of a window under creation does.
    void Bind(HWND handle);

    // 1 when the window has a handle that is a live window; reports a null object or a missing handle.
    static int HandleCheck(const KxWindow* window);
    int HandleCheck() const { return HandleCheck(this); }

    // A waiting message of this window, as KxApplication::GotEvent.
    int GotEvent(unsigned short lowest, unsigned short highest, unsigned short remove, KxEvent* event);
    int GotKeyEvent(unsigned short remove);
    // Every button message when all is nonzero, else the middle-button double click alone.
    int GotMouseEvent(int all, unsigned short remove);

    void StopApp(int exitCode);

    HWND GetHandle() const { return hWnd; }
    unsigned short GetID() const { return wWndID; }
    unsigned short SetID(unsigned short id);
    DWORD GetStyle();
    DWORD SetStyle(DWORD bits, int on);
    KxWindow* GetPrnt() const { return opPrnt; }
    void SetPrnt(KxWindow* parent) { opPrnt = parent; }
    // At most 79 characters, into `buffer` or else the library's one title buffer.
    char* GetTitle(char* buffer);
    int SetTitle(const char* title);

    // Geometry in the parent's client coordinates (the screen's for top-level windows), in device
    // units, y growing downwards with KX_WIN_TOP_DOWN and upwards from the bottom without it.
    KxRectangle GetWindowRect(int client);
    int SetWindowRect(const KxRectangle& rectangle);
    KxPosition GetPos();
    void SetPos(const KxPosition& position);
    KxSize GetSize();
    void SetSize(const KxSize& size);
    KxPosition GetUserPos();
    // A client-area point in user coordinates (y adjusted first, then mapped), and the reverse.
    KxPosition UserFromClient(int x, int y) const;
    POINT ClientFromUser(const KxPosition& position) const;

    int IsMinimized() const;
    int IsMaximized() const;
    int IsVisible() const;
    int IsRestored() const;
    int Show(unsigned short showCmd);
    int Hide();
    int Minimize();
    int Maximize();
    int Restore();
    int BringToFront();
    int Enable();
    int Disable();
    int SetFocus();
    int Capture();
    void Release();

    // Invalidation without erasing (RePaint erases), then painting at once when `now` is nonzero.
    int Update(const KxRectangle& rectangle, int now);
    int Update(int now);
    int RePaint(int now);
    void Scroll(const KxSize& amount, int now);
    void EnableRedraw(int on);

    KxWindowClass* GetWindowClass() const { return opWindowClass; }
    void SetWindowClass(KxWindowClass* windowClass) { opWindowClass = windowClass; }
    // The window's own standard bars (bar objects of type 1 and 2) or none; the previous bar. Attaching
    // a window bar gives the window its scroll-bar style and shows the bar.
    KxVertScrollBar* SetVertScrollBar(KxVertScrollBar* bar);
    KxHorizScrollBar* SetHorizScrollBar(KxHorizScrollBar* bar);
    // The attached bar, made and attached first when there is none; a bar made here belongs to the
    // window until it is replaced.
    KxVertScrollBar* GetVertScrollBar();
    KxHorizScrollBar* GetHorizScrollBar();

    KxMenu* GetMenu() const { return opMenu; }
    // Shows the menu (or none) on the window: the menu its class gave it goes when the first menu
    // object comes; the previous menu object.
    KxMenu* SetMenu(KxMenu* menu);
    KxScrollMgr* GetScrollMgr() const { return opScrollMgr; }
    KxCursor* GetCursor() const { return opCursor; }
    // The cursor over the window, made the current cursor at once (the arrow for none); the previous.
    KxCursor* SetCursor(KxCursor* cursor);

protected:
    // The handle exists and is a window; no report.
    bool HasLiveHandle() const;
    // Windows y of a position whose y is in the framework's convention, for a window of this style; the
    // Windows default place stays as it is.
    int WindowsY(int y) const;
    // Creates the Windows window of the object with the remembered rectangle and the style; reports
    // `failure` when Windows makes none.
    int CreateWindowFor(const char* title, HWND parent, HMENU menu, const char* failure);
    // The same with a Windows class of the caller's choice; no report.
    HWND CreateWindowOfClass(const char* className, const char* title, HWND parent, HMENU menu);
    // Children and pop-ups take the parent's top-down orientation.
    void FollowParentOrientation();
    // Draws the icon centred in the client area.
    void DrawCentredIcon(HDC hdc, KxIcon* icon);

    HWND hWnd;
    unsigned short wWndID = 0;
    DWORD lStyle = 0;
    KxWindow* opPrnt = nullptr;
    KxRectangle oWindowRect;
    KxMenu* opMenu = nullptr;
    KxVertScrollBar* opVertScrollBar = nullptr;
    KxHorizScrollBar* opHorizScrollBar = nullptr;
    KxScrollMgr* opScrollMgr = nullptr;
    KxCursor* opCursor = nullptr;
    KxWindowClass* opWindowClass = nullptr;

private:
    // The bars that GetVertScrollBar and GetHorizScrollBar made.
    bool blOwnVertBar = false;
    bool blOwnHorizBar = false;

    using Handler = LONG (KxWindow::*)(KxEvent*);
    // Shows or hides one of the window's own bars, as the attached bar objects say.
    void ShowOwnBar(int bar, bool show);
    void DeleteOwnBars();
    // The scroll bar a scroll message concerns and its new position.
    LONG ScrollTo(KxEvent* event, KxScrollBar* bar);

    // The handler, with the application's data segment current.
    LONG Call(Handler handler, KxEvent* event);
    // The client area that a user rectangle covers.
    RECT UpdateArea(const KxRectangle& userRect) const;
    // The framework's window procedure has replaced the window's own.
    bool IsIntercepted() const;

    // The dispatcher's table; relay leaves out the dispatcher's own work.
    LONG Deliver(KxEvent* event, bool relay);
    LONG PaintEvent(KxEvent* event);
    LONG PaintIconEvent(KxEvent* event);
    LONG EraseEvent(KxEvent* event);
    LONG ControlColorEvent(KxEvent* event);
    LONG MinMaxEvent(KxEvent* event);
    LONG MeasureItemEvent(KxEvent* event);
    LONG DrawItemEvent(KxEvent* event);
    LONG DeleteItemEvent(KxEvent* event);
    LONG CompareItemEvent(KxEvent* event);
    // The window whose handlers draw an owner-drawn item, and the child control of an identifier.
    KxWindow* ItemOwner(UINT controlType, UINT controlID) const;
    KxWindow* ChildControl(UINT controlID) const;
    LONG CommandEvent(KxEvent* event);
    LONG ScrollEvent(KxEvent* event);
    LONG MouseEvent(KxEvent* event, bool relay);
    LONG DestroyEvent(KxEvent* event);
    // The Shift and Control bits of a mouse message's wParam, as the window last saw them.
    void NoteMouseKeys(const KxEvent* event);
};
