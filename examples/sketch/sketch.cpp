// A small drawing program on the framework's graphic objects. Shapes are drawn by dragging with the
// left button and removed with the right one; the keys L, B, E, C, P and T choose line, box,
// ellipse, circle, pie or text, F fills the shapes that follow. The last eight changes can be undone
// (Ctrl+Z); the drawing is saved to the file named on the command line (Ctrl+S, default SKETCH.KXG)
// and read from it at the start and on Ctrl+O. Unless SKETCH.INI says Stay=1 the window closes as
// soon as it is open, so that the program also runs to its end where nobody is there to close it; it
// ends with 1 when the file is there but cannot be read.
#include "sketch_window.h"

#include <kxextra.h>

#include <cstring>

namespace {

constexpr const char* profile = "SKETCH.INI";
constexpr const char* default_path = "SKETCH.KXG";

bool Exists(const char* path) {
    KxFile file(path, KX_FILE_READ | KX_FILE_BINARY);
    return file.IsOpen();
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        const char* path = cmdLine && *cmdLine ? cmdLine : default_path;
        const bool stay = app.GetConfigNum("Stay", nullptr, 0, profile) != 0;

        SketchWindow window(&app, path);
        window.SetWindowRect(KxRectangle(40, 40, 440, 340));
        const bool unreadable = Exists(path) && !window.GetDrawing().Open(path);
        if (unreadable || !window.Create("Sketch"))
            app.Stop(1);
        else if (!stay)
            window.Close(0);
        while (app.DoEvent(&exitCode)) {
        }
    }
    VexDecDLLRefCnt();
    return exitCode;
}
