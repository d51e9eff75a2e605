/*
 * Starts a program with both output streams tied to pipes and gathers what it writes until it ends
 * or its time is up. The constructor builds the environment and arguments, forks and keeps the
 * read ends; finish() drains them, reaps the child and closes them. The destructor calls finish()
 * with no time left, which kills a child nobody waited for.
 */
#include "child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace kxtest {

namespace {

// The name ends at the first '=', so a value may hold more of them. Names given by the caller are
// dropped here too, otherwise they would appear twice.
bool replaced(const std::string& entry, const std::map<std::string, std::string>& environment) {
    const std::string name = entry.substr(0, entry.find('='));
    return name == "DISPLAY" || name == "KX_DISPLAY_BACKEND" || name == "XDG_DATA_HOME" ||
           environment.count(name);
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& environment) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (!replaced(*entry, environment))
            env.emplace_back(*entry);
    for (const auto& [name, value] : environment)
        env.push_back(name + "=" + value);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        throw std::runtime_error("no pipes for the child process");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // The copies on standard output and error stay open; the pipe's own descriptors are no
        // longer needed.
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        std::vector<char*> c_argv, c_env;
        for (auto& a : argv)
            c_argv.push_back(a.data());
        c_argv.push_back(nullptr);
        for (auto& e : env)
            c_env.push_back(e.data());
        c_env.push_back(nullptr);
        execve(program.c_str(), c_argv.data(), c_env.data());
        // Reached only if execve fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, reading would never reach the end of the stream.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0)
        finish(std::chrono::seconds(0));
}

Finished ChildProcess::finish(std::chrono::seconds limit) {
    Finished result{-1, {}, {}};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd watched[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* text[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(watched, 2, int(left.count())) <= 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN; the read then returns 0 and ends
            // that stream.
            if (watched[i].fd < 0 || !(watched[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t got = read(watched[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                text[i]->append(buffer, std::size_t(got));
            } else {
                // poll skips negative descriptors, so the other stream can go on alone.
                watched[i].fd = -1;
                --open;
            }
        }
    }
    if (open > 0)
        kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // A child killed at the limit leaves open above 0 and keeps exit code -1.
    if (open == 0 && WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    close(out_);
    close(err_);
    pid_ = -1;
    return result;
}

} // namespace kxtest
