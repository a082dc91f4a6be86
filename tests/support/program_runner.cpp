/*
 * Starts a program as a child process and gathers its output through a pipe. The ProgramRun
 * constructor forks and keeps the read end; wait() then reads until the output closes or time runs
 * out, and collects the exit status. The run functions wrap this and turn a failed start into a
 * test failure.
 */
#include "tests/support/program_runner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace wstest {

namespace {

std::vector<std::string> environment(const RunOptions& o) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool keep = true;
        for (const std::string& d : o.env_drop) keep = keep && name != d;
        // Names about to be set are left out of the copy as well, so the child never sees two
        // entries for one name.
        for (const auto& kv : o.env_set) keep = keep && name != kv.first;
        if (keep) out.push_back(entry);
    }
    for (const auto& [name, value] : o.env_set) out.push_back(name + "=" + value);
    return out;
}

// The pointers lead into the strings of v, so v must outlive the result and stay unchanged. The
// closing null marks the end of the list for execve.
std::vector<char*> c_strings(std::vector<std::string>& v) {
    std::vector<char*> out;
    out.reserve(v.size() + 1);
    for (std::string& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args, const RunOptions& options)
    : timeout_s_(options.timeout_s) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = environment(options);
    // Built before the fork: the child only calls what is safe after it.
    std::vector<char*> cargv = c_strings(argv);
    std::vector<char*> cenv = c_strings(env);
    int fds[2];
    // Returning here leaves pid_ at -1, so started() is false.
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        const int sink = options.capture ? fds[1] : open("/dev/null", O_WRONLY);
        dup2(sink, 1);
        dup2(sink, 2);
        close(fds[0]);
        close(fds[1]);
        if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(126);
        // execve returns only on failure. _exit then ends the child without running the exit
        // handlers copied from the test process.
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    // The parent must drop its write end, or read would never report the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    out_fd_ = fds[0];
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        wait();
    }
}

ProgramResult ProgramRun::wait() {
    ProgramResult r;
    if (pid_ <= 0 || waited_) return r;
    waited_ = true;
    // The limit runs from the call to wait(), not from the start of the program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s_);
    char buf[8192];
    for (;;) {
        pollfd p{out_fd_, POLLIN, 0};
        // The poll gives up after 200 ms, so the deadline is checked even when the program prints
        // nothing.
        if (poll(&p, 1, 200) > 0) {
            const ssize_t n = read(out_fd_, buf, sizeof buf);
            if (n <= 0) break;
            r.out.append(buf, static_cast<size_t>(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            r.timed_out = true;
            ADD_FAILURE() << "the program ran longer than " << timeout_s_ << " s";
            r.out += "\n[killed after " + std::to_string(timeout_s_) + " s]";
            break;
        }
    }
    close(out_fd_);
    out_fd_ = -1;
    int st = 0;
    // The child is reaped after a kill too, so no zombie process stays behind.
    waitpid(pid_, &st, 0);
    r.status = !r.timed_out && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    ProgramRun run(program, args, options);
    if (!run.started()) {
        ADD_FAILURE() << "could not start " << program;
        return {};
    }
    return run.wait();
}

std::string wristsports_binary() {
    const char* bin = std::getenv("WS_BINARY");
    if (!bin) {
        ADD_FAILURE() << "WS_BINARY is not set";
        return {};
    }
    return bin;
}

std::string sibling_binary(const std::string& name) {
    const std::string bin = wristsports_binary();
    // The folder is kept with its slash: "/a/b/game" gives "/a/b/" plus name. Without a slash,
    // rfind returns npos, npos + 1 wraps to 0, and name stands alone.
    return bin.substr(0, bin.rfind('/') + 1) + name;
}

ProgramResult run_wristsports(const std::vector<std::string>& args, const RunOptions& options) {
    const std::string bin = wristsports_binary();
    if (bin.empty()) return {};
    return run_program(bin, args, options);
}

} // namespace wstest
