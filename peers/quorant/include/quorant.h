// The Quorant stand-in as others see it: the program that the command line "Quorapp" starts. It
// serves the service "Quorant" with the topic "Tethra": a request of "ErrorNumber" (text) answers the
// error number of the last script and CR LF; a poke of "runScript" (text: a path and its zero byte)
// runs the script, which here means that it is logged.
//
// Its settings, in QUORANT.INI of the Windows directory, section [Quorant]:
//   Start=now|late          late: it offers the service only when told to (quorant_command_start)
//   Connect=accept|refuse   whether it takes conversations
//   Answer=now|late|never   late: requests and pokes wait until it is told (quorant_command_answer)
//   Scripts=run|refuse|busy how it answers a runScript poke
//   ErrorNumber=0           what "ErrorNumber" holds
//   QuitAfter=0             it quits after so many scripts (0: never)
//
// It logs what it was asked, one line each, to QUORANT.LOG in the Windows directory:
//   request ErrorNumber
//   runScript <size> bytes: <the bytes, a zero byte shown as <NUL>>
// and lists the scripts it ran in its window.
#pragma once

#include <windows.h>

// Commands posted to its task (PostAppMessage) or its window, as WM_COMMAND.
#define QUORANT_COMMAND_START 100  // start offering the service
#define QUORANT_COMMAND_ANSWER 101 // answer what waits, and from now on at once

#define QUORANT_WINDOW_CLASS "Quorant"
#define QUORANT_SETTINGS_FILE "QUORANT.INI"
#define QUORANT_LOG_FILE "QUORANT.LOG"
