// What the stand-in was asked: lines appended to its log file, and the scripts it ran.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace quorant {

class ScriptLog {
public:
    void requested(const char* item);
    void script(const BYTE* bytes, DWORD size);
    const std::vector<std::string>& scripts() const { return scripts_; }

private:
    void append(const std::string& line);
    std::vector<std::string> scripts_;
};

} // namespace quorant
