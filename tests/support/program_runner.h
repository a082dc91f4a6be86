#pragma once
// The one way tests start a program: the real wristsports binary (its path
// in WS_BINARY, set by ctest) or a tool beside it. Arguments go as a list,
// never through a shell; every run has a timeout after which the process is
// killed; standard output and error are captured together.
//
//   const wstest::ProgramResult r = wstest::run_wristsports({"--headless", "--seconds", "2"});
//   EXPECT_EQ(r.status, 0) << r.out;

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace wstest {

struct ProgramResult {
    int status = -1;        // exit status; -1 when killed, crashed or not started
    bool timed_out = false; // killed at the timeout
    std::string out;        // standard output and error together
};

struct RunOptions {
    int timeout_s = 120;
    std::string dir;                                  // working folder; empty: this process's
    std::vector<std::string> env_drop;                // names removed from this process's environment
    std::vector<std::pair<std::string, std::string>> env_set; // names set (after the drops)
    bool capture = true;                              // false: output goes to /dev/null
};

// A started program; wait() collects its output until it exits or the
// timeout kills it. Two runs may go at once (a game and a companion).
class ProgramRun {
public:
    ProgramRun(const std::string& program, const std::vector<std::string>& args, const RunOptions& options = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid_ > 0; }
    ProgramResult wait();

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;
    int timeout_s_ = 0;
    bool waited_ = false;
};

// Runs `program` with `args` to its end.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const RunOptions& options = {});

// The path of the game binary (WS_BINARY); empty, with a test failure, when unset.
std::string wristsports_binary();
// A program built beside the game binary (the companion tool).
std::string sibling_binary(const std::string& name);

// Runs the game binary with `args`.
ProgramResult run_wristsports(const std::vector<std::string>& args, const RunOptions& options = {});

} // namespace wstest
