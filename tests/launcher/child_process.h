// A program of the build run as a child process with an environment of the test's choosing, its
// standard output and error collected.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace kxtest {

struct Finished {
    int exit_code; // -1: killed, or it did not end in time
    std::string out;
    std::string err;
};

class ChildProcess {
public:
    // The environment is the test's own without DISPLAY, KX_DISPLAY_BACKEND and XDG_DATA_HOME, then
    // `environment` on top.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the end, killing the child after `limit`.
    Finished finish(std::chrono::seconds limit = std::chrono::seconds(60));

private:
    int pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

} // namespace kxtest
