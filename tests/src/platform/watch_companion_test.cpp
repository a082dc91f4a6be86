// The companion stand-in (tools/watch_companion) against the game's UDP
// link: what it streams is accepted as it is, and it sees the game's
// vibration replies.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/behaviour.h"
#include "src/platform/GestureService.h"
#include "src/platform/GestureUdpSource.h"
#include "src/platform/OrrinBridge.h"
#include "tests/support/headless_world.h"

extern char** environ;

using namespace platform;

namespace {

// The tool sits next to the game's binary in the build folder.
std::string companion_path() {
    const char* bin = std::getenv("WS_BINARY");
    if (!bin) return {};
    const auto p = std::filesystem::path(bin).parent_path() / "watch_companion";
    return std::filesystem::exists(p) ? p.string() : std::string();
}

// A running companion with its standard output on a pipe.
class Companion {
public:
    explicit Companion(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        std::vector<char*> argv;
        args.insert(args.begin(), companion_path());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        out_fd_ = fds[0];
    }
    ~Companion() {
        if (out_fd_ >= 0) ::close(out_fd_);
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }
    // Everything it printed, once it has ended; its exit status.
    int finish(std::string& out) {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out_fd_, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;
    bool reaped_ = false;
};

class Recorder : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Recorder"; }
    void awake() override {
        for (std::string_view m : kWatchCallbackMethods) {
            const std::string name(m);
            register_method(name, [this, name](const ws::MessageArg& a) { got.push_back(name + " " + ws::message_string(a)); });
        }
    }
    std::vector<std::string> got;
};

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (companion_path().empty()) GTEST_SKIP() << "tools/watch_companion is not built next to the game";
        auto source = std::make_unique<GestureUdpSource>(0);
        udp = source.get();
        service = &h.world().replace_system<GestureService>(std::move(source));
        rec = &h.world().create_object("Recv").add_component<Recorder>();
        OrrinBridge::launchService(h.world(), "Recv");
        ASSERT_TRUE(udp->open());
        port = std::to_string(udp->bound_port());
    }
    void step_for(double seconds, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    wstest::HeadlessWorld h;
    GestureUdpSource* udp = nullptr;
    GestureService* service = nullptr;
    Recorder* rec = nullptr;
    std::string port;
};

TEST_F(CompanionTest, AFlickComesInAndTheVibrationGoesBack) {
    Companion tool({"--port", port, "--quiet", "send", "OnFlick"});
    ASSERT_TRUE(tool.running());
    step_for(5.0, [&] { return !rec->got.empty(); });
    ASSERT_EQ(rec->got, (std::vector<std::string>{"OnFlick "}));
    OrrinBridge::vibrateWatch(h.world(), "[0, 500, 100, 500]");
    std::string out;
    EXPECT_EQ(tool.finish(out), 0);
    EXPECT_NE(out.find("<- vibration requested: [0, 500, 100, 500]"), std::string::npos) << out;
    EXPECT_NE(out.find("received 1 vibration requests"), std::string::npos) << out;
}

TEST_F(CompanionTest, ASwingStreamsGoodChainedTiltReports) {
    Companion tool({"--port", port, "--quiet", "--seconds", "0.5", "swing", "4", "2"});
    ASSERT_TRUE(tool.running());
    std::string out;
    step_for(5.0, [&] { return rec->got.size() >= 8; });
    EXPECT_EQ(tool.finish(out), 0);
    step_for(0.2, [] { return false; });
    EXPECT_GE(rec->got.size(), 8u);
    EXPECT_EQ(service->stats().dropped_total(), 0u);
    float max_x = 0;
    for (size_t i = 0; i < rec->got.size(); ++i) {
        const auto cur = parse_tilt_text(rec->got[i].substr(7));
        ASSERT_TRUE(cur) << rec->got[i];
        max_x = std::max(max_x, std::fabs((*cur)[1]));
        if (i > 0) {
            EXPECT_EQ((*cur)[0], (*parse_tilt_text(rec->got[i - 1].substr(7)))[1]) << "each report starts where the last ended";
        }
    }
    EXPECT_GT(max_x, 3.0f);
    EXPECT_LE(max_x, 4.0f);
}

TEST(CompanionArgs, BadArgumentsAreExplained) {
    if (companion_path().empty()) GTEST_SKIP() << "tools/watch_companion is not built next to the game";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"swing", "4"},
                                                 std::vector<std::string>{"--port", "99999", "still"},
                                                 std::vector<std::string>{"send", "OnShake"},
                                                 std::vector<std::string>{}}) {
        Companion tool(args);
        std::string out;
        EXPECT_EQ(tool.finish(out), 2);
    }
}

} // namespace
