// kxrun [options] PROGRAM [ARGS...]: runs a Windows program in a session of the platform.
#include <kxlaunch.h>

int main(int argc, char** argv) {
    return kxhost::launch(argc, argv);
}
