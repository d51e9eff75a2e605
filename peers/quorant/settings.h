// The stand-in's settings, read from its profile file when it starts (see quorant.h).
#pragma once

#include <string>

namespace quorant {

struct Settings {
    bool start_late = false;
    bool refuse_conversations = false;
    enum class Answer { now, late, never } answer = Answer::now;
    enum class Scripts { run, refuse, busy } scripts = Scripts::run;
    std::string error_number = "0";
    unsigned quit_after = 0; // scripts; 0: never
};

Settings read_settings();

} // namespace quorant
