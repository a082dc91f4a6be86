// The companion stand-in (tools/watch_companion) against the game's UDP
// link: what it streams is accepted as it is, and it sees the game's
// vibration replies.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/core/behaviour.h"
#include "src/platform/GestureService.h"
#include "src/platform/GestureUdpSource.h"
#include "src/platform/OrrinBridge.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

using namespace platform;

namespace {

// The tool sits next to the game's binary in the build folder.
std::string companion_path() {
    // An empty string means the tool was not built; the tests check for it and skip rather than
    // fail.
    const std::string p = wstest::sibling_binary("watch_companion");
    return std::filesystem::exists(p) ? p : std::string();
}

// A running companion; wait() gives what it printed and its exit status.
class Companion : public wstest::ProgramRun {
public:
    explicit Companion(const std::vector<std::string>& args) : ProgramRun(companion_path(), args, options()) {}

private:
    // Static because the result is needed to construct the ProgramRun base, before the Companion
    // object itself exists.
    static wstest::RunOptions options() {
        wstest::RunOptions o;
        o.timeout_s = 30;
        return o;
    }
};

// Registers one handler per watch callback name and stores each call as name, space, message. The
// space is there even when the message is empty, so a bare flick is recorded as "OnFlick ".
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
        // A skip in SetUp also keeps the test body from running, so the null pointers below are
        // not used.
        if (companion_path().empty()) GTEST_SKIP() << "tools/watch_companion is not built next to the game";
        // Port 0 lets the system pick a free port; the real number is known only after open(), so
        // the port text is filled in last.
        auto source = std::make_unique<GestureUdpSource>(0);
        // The plain pointer is taken before the move, which hands ownership to the service.
        udp = source.get();
        service = &h.world().replace_system<GestureService>(std::move(source));
        rec = &h.world().create_object("Recv").add_component<Recorder>();
        OrrinBridge::launchService(h.world(), "Recv");
        ASSERT_TRUE(udp->open());
        port = std::to_string(udp->bound_port());
    }
    // Steps the world until done() holds or the time is up. The companion is a separate process on
    // real time, hence the steady clock and the 5 ms sleeps. A timeout is not reported here, so
    // callers must check the outcome themselves.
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
    ASSERT_TRUE(tool.started());
    step_for(5.0, [&] { return !rec->got.empty(); });
    ASSERT_EQ(rec->got, (std::vector<std::string>{"OnFlick "}));
    // Must come before wait(), which gives the tool's final output; the reply has to reach the
    // tool while it still runs.
    OrrinBridge::vibrateWatch(h.world(), "[0, 500, 100, 500]");
    const wstest::ProgramResult r = tool.wait();
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("<- vibration requested: [0, 500, 100, 500]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("received 1 vibration requests"), std::string::npos) << r.out;
}

TEST_F(CompanionTest, ASwingStreamsGoodChainedTiltReports) {
    Companion tool({"--port", port, "--quiet", "--seconds", "0.5", "swing", "4", "2"});
    ASSERT_TRUE(tool.started());
    step_for(5.0, [&] { return rec->got.size() >= 8; });
    EXPECT_EQ(tool.wait().status, 0);
    // The condition is never true, so this steps for the full 0.2 s and takes in reports still
    // queued when the tool exited.
    step_for(0.2, [] { return false; });
    EXPECT_GE(rec->got.size(), 8u);
    EXPECT_EQ(service->stats().dropped_total(), 0u);
    float max_x = 0;
    for (size_t i = 0; i < rec->got.size(); ++i) {
        // Skips the 7 characters of "OnTilt " to leave the four numbers.
        const auto cur = parse_tilt_text(rec->got[i].substr(7));
        ASSERT_TRUE(cur) << rec->got[i];
        max_x = std::max(max_x, std::fabs((*cur)[1]));
        if (i > 0) {
            // Field 0 is where a report starts and field 1 where it ends, so one ending at 1.5
            // must be followed by one starting at exactly 1.5.
            EXPECT_EQ((*cur)[0], (*parse_tilt_text(rec->got[i - 1].substr(7)))[1]) << "each report starts where the last ended";
        }
    }
    // The reports sample the swing, so they may miss its peak of 4 but must come near it and not
    // pass it.
    EXPECT_GT(max_x, 3.0f);
    EXPECT_LE(max_x, 4.0f);
}

TEST(CompanionArgs, BadArgumentsAreExplained) {
    if (companion_path().empty()) GTEST_SKIP() << "tools/watch_companion is not built next to the game";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"swing", "4"},
                                                 std::vector<std::string>{"--port", "99999", "still"},
                                                 std::vector<std::string>{"send", "OnShake"},
                                                 std::vector<std::string>{}}) {
        // In turn: a swing lacking its second number, a port above 65535, a method the tool
        // refuses, and no command at all. Each must end with status 2.
        Companion tool(args);
        const wstest::ProgramResult r = tool.wait();
        EXPECT_EQ(r.status, 2) << r.out;
    }
}

} // namespace
