/*
 * Lets a test steer the peer through a settings file and observe it through its log file and the
 * session's task list. The log's path comes from the current session, so a session must exist when
 * these functions are called.
 */
#include "quorant_peer.h"

#include <kxhost.h>
#include <quorant.h>

#include <filesystem>
#include <fstream>

namespace kxtest {
namespace {

std::filesystem::path LogFile() {
    return kxhost::Session::current()->windows_directory() / QUORANT_LOG_FILE;
}

} // namespace

void SetQuorant(const std::map<std::string, std::string>& settings) {
    // Keys that are not in the map keep the values they had.
    for (const auto& [key, value] : settings)
        WritePrivateProfileString("Quorant", key.c_str(), value.c_str(), QUORANT_SETTINGS_FILE);
}

std::vector<std::string> QuorantLog() {
    std::ifstream file(LogFile(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        // The file is read as binary, so the CR of each line end is still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void ClearQuorantLog() {
    // A log that does not exist is no error here.
    std::filesystem::remove(LogFile());
}

int QuorantStarts() {
    int count = 0;
    for (const auto& task : kxhost::Session::current()->tasks())
        count += task.module == "QUORAPP";
    return count;
}

std::vector<HTASK> QuorantTasks() {
    std::vector<HTASK> running;
    for (const auto& task : kxhost::Session::current()->tasks())
        if (task.module == "QUORAPP" && task.running)
            running.push_back(task.task);
    return running;
}

} // namespace kxtest
