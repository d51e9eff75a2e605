// Exits with the code given on its command line, through the framework's message loop, after checking
// that its own name came from its resources. It reaches KXCORE's memory functions through the umbrella
// header and a string through its own header.
#include <kx/core/object/kxstring.h>
#include <kxcore.h>
#include <kxextra.h>
#include <zelctl.h>

#include <cstdlib>
#include <cstring>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 1;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        KxString name(app.GetName(), 0);
        void* block = KxAllocMem(16);
        if (block && std::strcmp(name.GetString(), "CONSUMER") == 0) {
            app.Stop(std::atoi(cmdLine));
            while (app.DoEvent(&exitCode)) {
            }
        }
        KxFreeMem(block);
    }
    VexDecDLLRefCnt();
    return exitCode == 7 ? 0 : 1;
}
