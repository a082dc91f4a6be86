/*
 * Starts Xvfb as a child process and learns its display number through a pipe. start() finds the
 * program on PATH, forks, and reads digits up to a newline; a start that yields no digits ends in
 * stop(). The child's pid ties the two together: above zero, there is a process to end and reap.
 */
#include "tests/support/virtual_display.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wstest {

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The last entry has no colon, so end is clamped to the size: "/usr/bin:/bin" gives 0 to 8,
    // then 9 to 13, and start = 14 ends the loop.
    while (start <= p.size()) {
        const size_t end = std::min(p.find(':', start), p.size());
        const std::filesystem::path candidate = std::filesystem::path(p.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

bool VirtualDisplay::start(std::string& error, int width, int height) {
    const std::string xvfb = find_in_path("Xvfb");
    if (xvfb.empty()) {
        error = "Xvfb is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end-of-file at once
    // instead of a 15-second poll timeout.
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start";
        stop();
        return false;
    }
    display_ = ":" + number;
    return true;
}

void VirtualDisplay::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // Makes a second stop() harmless, such as the destructor's after an explicit call.
        pid_ = -1;
    }
}

} // namespace wstest
