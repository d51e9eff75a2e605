/*
 * Appends each request and script to a log file in the Windows directory, and keeps the scripts in
 * memory for the window to list. The file is opened and closed for each line, and a line is
 * dropped if it can't be opened.
 */
#include "script_log.h"

#include "quorant.h"

namespace quorant {

void ScriptLog::requested(const char* item) {
    append(std::string("request ") + item);
}

void ScriptLog::script(const BYTE* bytes, DWORD size) {
    std::string shown;
    for (DWORD i = 0; i < size; ++i)
        shown += bytes[i] ? std::string(1, char(bytes[i])) : std::string("<NUL>");
    append("runScript " + std::to_string(size) + " bytes: " + shown);
    // One final zero byte is left out: "a.q" sent as 4 bytes is kept as 3. Testing size first
    // keeps an empty script from reading before the buffer.
    scripts_.emplace_back(reinterpret_cast<const char*>(bytes), size && !bytes[size - 1] ? size - 1 : size);
}

void ScriptLog::append(const std::string& line) {
    const UINT needed = GetWindowsDirectory(nullptr, 0);
    std::string path(needed, '\0');
    path.resize(GetWindowsDirectory(path.data(), needed));
    path += "/" QUORANT_LOG_FILE;
    // Opening comes first because _lcreat would empty an existing log.
    HFILE file = _lopen(path.c_str(), OF_WRITE);
    if (file == HFILE_ERROR)
        file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR)
        return;
    _llseek(file, 0, FILE_END);
    const std::string text = line + "\r\n";
    _lwrite(file, text.data(), UINT(text.size()));
    _lclose(file);
}

} // namespace quorant
