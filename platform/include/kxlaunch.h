// The launcher: boots a session, starts a program in it and runs until the program ends, as kxrun
// and the executables that kx_add_program makes do. Options come first, then the program (kxrun
// only) and its command line:
//
//   kxrun [options] PROGRAM [ARGS...]        an executable: NAME [options] [ARGS...]
//
// A desktop (DISPLAY set) shows the screen in a window unless a screenshot is asked for; errors are
// one line on standard error and exit code 2; else the exit code is the program's.
#pragma once

#pragma GCC visibility push(default)

namespace kxhost {

// `program`: the program module of an executable; null: kxrun, which takes the program's name
// from the command line.
int launch(int argc, char** argv, const char* program = nullptr);

} // namespace kxhost

#pragma GCC visibility pop
