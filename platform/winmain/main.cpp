#include <kxhost.h>

#include <cstdio>
#include <string>

extern "C" const char* const kx_primary_program;

// The process entry of a program executable: boots a session with the real clock, runs the
// executable's own program (named by kx_add_program) with argv[1..] as its command line, and
// returns its exit code.
int main(int argc, char** argv) {
    std::string cmd_line = kx_primary_program;
    for (int i = 1; i < argc; ++i) {
        cmd_line += ' ';
        cmd_line += argv[i];
    }
    kxhost::Session session(kxhost::SessionOptions{.echo_message_boxes = true});
    HINSTANCE instance = session.start(cmd_line);
    if (!instance) {
        std::fprintf(stderr, "%s: the program could not be started\n", kx_primary_program);
        return 1;
    }
    int exit_code = session.run_until_exit(instance);
    if (!session.exit_code(instance)) {
        std::fprintf(stderr, "%s: the program waits for input that a headless session cannot give\n",
                     kx_primary_program);
        return 1;
    }
    return exit_code;
}
