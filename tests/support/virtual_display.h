#pragma once
// A virtual X server of our own (Xvfb) on a display number it picks itself,
// for tests that run the program in a real window. Stopped when destroyed.
//
//   wstest::VirtualDisplay x;
//   if (!x.start(error)) GTEST_SKIP() << error;
//   options.env_set = {{"DISPLAY", x.display()}};

#include <string>

#include <sys/types.h>

namespace wstest {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // A screen of that size, 24-bit; false with the reason when there is none.
    bool start(std::string& error, int width = 1280, int height = 720);
    void stop();
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A program's path found on PATH; empty when it is not there.
std::string find_in_path(const std::string& name);

} // namespace wstest
