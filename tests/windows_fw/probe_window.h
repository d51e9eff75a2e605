// Framework windows of the host task whose handlers record what they saw, and a fixture with an
// application of the host's instance and a shown main window to put them in.
#pragma once

#include "session_fixture.h"

#include <kxcore.h>

#include <deque>
#include <string>
#include <vector>

namespace kxtest {

struct Seen {
    std::string handler;
    UINT message;
    WPARAM wParam;
    KxPosition pos;         // GetPos of the event
    void* param;            // pParam as the handler saw it
    unsigned short flags;   // the window's flags word
    unsigned short keycode; // GetKeycode
};

// Records every handler it overrides, then leaves the event to the kind's own handler (QueryEnd and
// the control and user messages answer as the test says).
template <class Kind> class Probe : public Kind {
public:
    using Kind::Kind;

    std::vector<Seen> seen;
    LONG queryEnd = 1;
    KxRectangle paintArea;
    HDC paintDC;
    unsigned short paintDCRefCnt = 0;

    std::vector<std::string> handlers() const {
        std::vector<std::string> names;
        for (const Seen& s : seen)
            names.push_back(s.handler);
        return names;
    }

    LONG MouseDown(KxEvent* e) override { return Note("MouseDown", e) + Kind::MouseDown(e); }
    LONG MouseUp(KxEvent* e) override { return Note("MouseUp", e) + Kind::MouseUp(e); }
    LONG MouseMove(KxEvent* e) override { return Note("MouseMove", e) + Kind::MouseMove(e); }
    LONG MouseDrag(KxEvent* e) override { return Note("MouseDrag", e) + Kind::MouseDrag(e); }
    LONG KeyDown(KxEvent* e) override { return Note("KeyDown", e) + Kind::KeyDown(e); }
    LONG KeyUp(KxEvent* e) override { return Note("KeyUp", e) + Kind::KeyUp(e); }
    LONG CharKey(KxEvent* e) override { return Note("CharKey", e) + Kind::CharKey(e); }
    LONG MenuCommand(KxEvent* e) override { return Note("MenuCommand", e) + Kind::MenuCommand(e); }
    LONG ButtonSnglClk(KxEvent* e) override { return Note("ButtonSnglClk", e) + Kind::ButtonSnglClk(e); }
    LONG CustomControl(KxEvent* e) override { return Note("CustomControl", e) + Kind::CustomControl(e) + 42; }
    LONG UserEvt(KxEvent* e) override { return Note("UserEvt", e) + Kind::UserEvt(e) + 7; }
    LONG Focus(KxEvent* e) override { return Note("Focus", e) + Kind::Focus(e); }
    LONG Destroyed(KxEvent* e) override {
        Note("Destroyed", e);
        return Kind::Destroyed(e);
    }
    LONG QueryEnd(KxEvent* e) override {
        Note("QueryEnd", e);
        return queryEnd;
    }
    LONG Paint(KxEvent* e) override {
        paintArea = e->GetPaintArea();
        paintDC = this->GetDC();
        paintDCRefCnt = this->GetDCRefCnt();
        return Note("Paint", e);
    }

private:
    LONG Note(const char* handler, KxEvent* e) {
        seen.push_back({handler, e->GetMsg(), e->GetWParam(), e->GetPos(), e->GetParam(), this->GetFlags(),
                        e->GetKeycode()});
        return 0;
    }
};

class FrameworkTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen point of a client point of a window.
    static POINT OnScreen(const KxWindow& window, int x, int y);
    // The identifier of a named resource of the host's module; the name lives as long as the test.
    KxResID Named(const char* name);

    std::unique_ptr<KxApplication> app;
    std::unique_ptr<Probe<KxMainWindow>> frame; // created and shown, 400 x 300 at (20, 20)

private:
    std::deque<std::string> names;
};

} // namespace kxtest
