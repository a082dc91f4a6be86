// The desktop gesture service: the --watch option, its three sources, the
// checks on what arrives and the delivery to the launching object.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ifaddrs.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "src/platform/GestureReplaySource.h"
#include "src/platform/GestureService.h"
#include "src/platform/GestureSimSource.h"
#include "src/platform/GestureUdpSource.h"
#include "src/platform/OrrinBridge.h"
#include "tests/support/headless_world.h"

using namespace platform;

namespace {

// Records every watch callback it receives by name, with the frame clock.
class Receiver : public ws::Behaviour {
public:
    // One delivered callback. The time is the unscaled clock read inside the handler, so it marks
    // the frame of delivery and not the moment a source or a script handed the callback over.
    struct Got {
        double time;
        std::string method;
        std::string message;
    };
    std::string_view type_name() const override { return "Receiver"; }
    // Registers one handler under each name in kWatchCallbackMethods, since callbacks are looked
    // up by method name on the launched object. The name is copied into a std::string and captured
    // by value because the handler outlives the loop pass. Handlers run in delivery order, which
    // the tests rely on when they index into got.
    void awake() override {
        for (std::string_view m : kWatchCallbackMethods) {
            const std::string name(m);
            register_method(name, [this, name](const ws::MessageArg& a) {
                got.push_back({world().time().unscaled_time, name, ws::message_string(a)});
            });
        }
    }
    std::vector<Got> got;
};

// Gives each test its own world with one service and one recorder. A test calls add() before
// anything that reads receiver, and launches for "Recv", the name add() gives the recorder's
// object.
class ServiceTest : public ::testing::Test {
protected:
    // Puts a service built on the given source in place of the one the world starts with.
    // Ownership of the source moves into the service, so tests that need the concrete source take
    // its raw pointer before calling this.
    GestureService& add(std::unique_ptr<GestureSource> source) {
        GestureService& s = h.world().replace_system<GestureService>(std::move(source));
        receiver = &h.world().create_object("Recv").add_component<Receiver>();
        return s;
    }
    // Flattens the record for whole-list comparison: a callback without a message gives just
    // "OnFlick", one with a message gives "OnSnap a b". Times are left out.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& g : receiver->got) out.push_back(g.message.empty() ? g.method : g.method + " " + g.message);
        return out;
    }

    wstest::HeadlessWorld h;
    // Null until add() runs; the world owns the component it points to.
    Receiver* receiver = nullptr;
};

// ------------------------------------------------------------ the option

TEST(WatchOption, ReadsEveryFormAndExplainsBadOnes) {
    // Which fields count depends on ok: kind and port are compared for accepted text, error_part
    // for refused text. That is why refused rows can leave kind as {} and port as 0.
    struct Case {
        const char* text;
        bool ok;
        WatchOption::Kind kind;
        int port;
        const char* error_part;
    };
    // Pins the defaults (47810 for a bare udp, 47811 for a bare phone) and the edges: port 0 is
    // accepted, while 70000, -1, trailing letters and an empty port are refused. Words match by
    // exact case and in full, so "UDP" and "simulator" fail. The ADDRESS part of the phone form
    // may be left out, but not left empty before a colon.
    const Case cases[] = {
        {"off", true, WatchOption::Kind::Off, 0, ""},
        {"sim", true, WatchOption::Kind::Sim, 0, ""},
        {"udp", true, WatchOption::Kind::Udp, 47810, ""},
        {"udp:9000", true, WatchOption::Kind::Udp, 9000, ""},
        {"udp:0", true, WatchOption::Kind::Udp, 0, ""},
        {"replay:rec.txt", true, WatchOption::Kind::Replay, 0, ""},
        {"udp:", false, {}, 0, "port number from 0 to 65535"},
        {"udp:70000", false, {}, 0, "got \"70000\""},
        {"udp:-1", false, {}, 0, "port number"},
        {"udp:12ab", false, {}, 0, "port number"},
        {"replay:", false, {}, 0, "name of a recorded file"},
        {"phone", true, WatchOption::Kind::Phone, 47811, ""},
        {"phone:0", true, WatchOption::Kind::Phone, 0, ""},
        {"phone:127.0.0.1:8443", true, WatchOption::Kind::Phone, 8443, ""},
        {"phone:", false, {}, 0, "port number from 0 to 65535"},
        {"phone::80", false, {}, 0, "port number"},
        {"", false, {}, 0, "must be off, sim, udp, udp:PORT, replay:FILE or phone[:[ADDRESS:]PORT]"},
        {"UDP", false, {}, 0, "got \"UDP\""},
        {"simulator", false, {}, 0, "must be off"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from an earlier row cannot satisfy a later
        // one.
        std::string error;
        const auto o = parse_watch_option(c.text, error);
        EXPECT_EQ(o.has_value(), c.ok) << c.text;
        if (o) {
            EXPECT_EQ(o->kind, c.kind) << c.text;
            EXPECT_EQ(o->port, c.port) << c.text;
        } else {
            EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << ": " << error;
        }
    }
}

// Loading happens while the source is made, so a broken recording is refused with its file and
// line before any world or launch exists.
TEST(WatchOption, AReplayFileIsReadAndCheckedUpFront) {
    const std::string dir = wstest::make_temp_dir();
    const std::string good = dir + "/good.txt", bad = dir + "/bad.txt";
    // The good file mixes what the reader must tolerate: a comment line, a blank line, and a tab
    // instead of a space between time and method.
    std::ofstream(good) << "# a recording\n0.1 OnTilt 0|1|0|1\n\n0.2\tOnSnap\n";
    std::ofstream(bad) << "0.1 OnTilt 0|1|0|1\n0.2 OnTilt 1|2\n";
    std::string error;
    EXPECT_NE(make_gesture_source("replay:" + good, error), nullptr) << error;
    EXPECT_EQ(make_gesture_source("replay:" + bad, error), nullptr);
    EXPECT_NE(error.find(bad + ":2:"), std::string::npos) << error;
    EXPECT_NE(error.find("four numbers"), std::string::npos) << error;
    EXPECT_EQ(make_gesture_source("replay:" + dir + "/missing.txt", error), nullptr);
    EXPECT_NE(error.find("cannot read the watch replay"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(WatchReplayFile, LinesAreCheckedAndOrderedByTime) {
    // Out of order on purpose. Sorting must be stable: the two 0.1 entries keep their file order,
    // tilt before snap, and 0.5 goes last. The trailing "# up" is cut off, and the two spaces
    // after OnSnap become one in the stored text.
    const GestureReplay r = parse_gesture_replay("0.5 OnFlick\n0.1 OnTilt 0|1|0|1   # up\n0.1 OnSnap  any text\n");
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].text, "OnTilt 0|1|0|1");
    EXPECT_EQ(r.lines[1].text, "OnSnap any text");
    EXPECT_EQ(r.lines[2].text, "OnFlick");

    for (const char* bad : {"x OnSnap", "-1 OnSnap", "0.5", "0.5 OnShake", "nan OnSnap"}) {
        const GestureReplay e = parse_gesture_replay(std::string("0 OnSnap\n") + bad + "\n");
        ASSERT_TRUE(e.error) << bad;
        EXPECT_EQ(e.error->line, 2) << bad;
    }
}

// ------------------------------------------------------------ delivery

TEST_F(ServiceTest, DeliversOnlyWhileRunningToTheLaunchedName) {
    GestureService& s = add(std::make_unique<GestureOffSource>());
    EXPECT_FALSE(s.inject("OnSnap", "")) << "not launched yet";
    EXPECT_EQ(s.stats().not_running, 1u);

    OrrinBridge::launchService(h.world(), "Recv");
    // True means accepted and queued. The two refusals that follow are each counted under their
    // own reason and leave the queue as it was, so the snap after them still arrives second.
    EXPECT_TRUE(s.inject("OnTilt", "0.5|1.5|-2|3"));
    EXPECT_FALSE(s.inject("OnTilt", "0.5|1.5"));
    EXPECT_FALSE(s.inject("OnShake", ""));
    EXPECT_TRUE(s.inject("OnSnap", "a b"));
    EXPECT_TRUE(receiver->got.empty()) << "delivery waits for the frame";
    // One frame delivers the queue in order. Although the launch came before the injected
    // callbacks, the off source's answer is delivered after them.
    h.step();
    // The off source answers a launch with the missing companion app.
    EXPECT_EQ(texts(), (std::vector<std::string>{"OnTilt 0.5|1.5|-2|3", "OnSnap a b", "OnNoVeltoBridgeFound"}));
    EXPECT_EQ(s.stats().dropped[static_cast<size_t>(WatchDrop::BadTilt)], 1u);
    EXPECT_EQ(s.stats().dropped[static_cast<size_t>(WatchDrop::UnknownMethod)], 1u);

    OrrinBridge::stopService(h.world());
    // After a stop, inject refuses again and the next frame adds nothing, so the count stays at
    // the three delivered above.
    EXPECT_FALSE(s.inject("OnSnap", ""));
    h.step();
    EXPECT_EQ(receiver->got.size(), 3u);

    // Launched for a name nobody has: counted, not lost silently.
    OrrinBridge::launchService(h.world(), "Nobody");
    s.inject("OnSnap", "");
    h.step();
    EXPECT_EQ(s.stats().undelivered, 2u); // the snap and the off source's answer
    EXPECT_TRUE(ws::Log::contains("no active object \"Nobody\""));
}

TEST_F(ServiceTest, ReplayPlaysOnTheFrameClockFromTheFirstLaunch) {
    GestureReplay r = parse_gesture_replay("0 OnTilt 0|1|0|1\n0.5 OnTilt 1|2|1|2\n1.0 OnSnap\n2.0 OnFlick\n");
    ASSERT_FALSE(r.error);
    auto source = std::make_unique<GestureReplaySource>(std::move(r.lines));
    GestureReplaySource* replay = source.get();
    add(std::move(source));
    // Lets the world clock run ahead first. If the replay counted from the world's start, entries
    // up to 1.0 would already be due at launch and the list checked below would be longer.
    h.run_for(1.0); // the menus took a while
    const double launch = h.world().time().unscaled_time;
    OrrinBridge::launchService(h.world(), "Recv");
    // 0.75 falls between the entries at 0.5 and 1.0, so exactly two are due.
    h.run_for(0.75);
    ASSERT_EQ(texts(), (std::vector<std::string>{"OnTilt 0|1|0|1", "OnTilt 1|2|1|2"}));
    // An entry goes out on a frame, not at its exact time, so it may be off by up to one frame of
    // 1/60 s; the 1e-6 absorbs rounding.
    EXPECT_NEAR(receiver->got[1].time - launch, 0.5, 1.0 / 60 + 1e-6);

    // Paused over the snap's time: it is skipped, the flick still comes.
    OrrinBridge::stopService(h.world());
    // The replay clock runs on while stopped: from 0.75 to 1.25, past the snap at 1.0. The second
    // launch continues from there to about 2.25 and so reaches the flick at 2.0, without starting
    // over.
    h.run_for(0.5);
    OrrinBridge::launchService(h.world(), "Recv");
    h.run_for(1.0);
    EXPECT_EQ(texts().back(), "OnFlick");
    EXPECT_EQ(replay->skipped(), 1u);
    EXPECT_TRUE(replay->finished());
}

TEST_F(ServiceTest, SimulatedWristReportsSteadilyAndAnswersKeys) {
    auto source = std::make_unique<GestureSimSource>();
    GestureSimSource* sim = source.get();
    add(std::move(source));
    OrrinBridge::launchService(h.world(), "Recv");
    h.run_for(1.0);
    const size_t still_reports = receiver->got.size();
    // About twenty reports in one second, give or take one for where the frames fall. They keep
    // coming while the wrist is still, with four zeros.
    EXPECT_GE(still_reports, 19u);
    EXPECT_LE(still_reports, 21u);
    EXPECT_EQ(receiver->got.back().message, "0|0|0|0");

    h.key_down(GestureSimSource::kUp);
    h.key_down(GestureSimSource::kRight);
    // A quarter second of holding moves each axis by about 5, which is about 20 per second. One
    // 1/60 s frame is then worth about 0.33, hence the tolerance of 0.4.
    h.run_for(0.25);
    h.key_up(GestureSimSource::kUp);
    h.key_up(GestureSimSource::kRight);
    // Runs on after the release to show that the tilt stays where the keys left it and does not
    // spring back.
    h.run_for(0.5);
    EXPECT_NEAR(sim->tilt_x(), 5.0f, 0.4f);
    EXPECT_NEAR(sim->tilt_y(), 5.0f, 0.4f);
    // Each report carries the previous one's values first.
    for (size_t i = 1; i < receiver->got.size(); ++i) {
        // A report reads previous x, current x, previous y, current y. Values 1 and 3 of one
        // report must therefore return as values 0 and 2 of the next, with no step between reports
        // lost. The loop starts at 1 because the first report has no predecessor here.
        const auto prev = parse_tilt_text(receiver->got[i - 1].message);
        const auto cur = parse_tilt_text(receiver->got[i].message);
        ASSERT_TRUE(prev && cur);
        EXPECT_EQ((*cur)[0], (*prev)[1]);
        EXPECT_EQ((*cur)[2], (*prev)[3]);
    }

    // Held down far enough, the wrist stops at the limit.
    h.key_down(GestureSimSource::kDown);
    // From about 5, two seconds at about 20 per second would end near -35 without a limit. The
    // tilt is clamped to the limit itself, so an exact comparison holds.
    h.run_for(2.0);
    h.key_up(GestureSimSource::kDown);
    EXPECT_EQ(sim->tilt_x(), -GestureSimSource::kTiltLimit);

    receiver->got.clear();
    h.press(GestureSimSource::kFlick);
    h.press(GestureSimSource::kSnap);
    h.press(GestureSimSource::kTwist);
    std::vector<std::string> gestures;
    for (const auto& g : receiver->got) {
        // Steady tilt reports keep arriving between the key presses, so they are filtered out
        // before the order of the gestures is compared.
        if (g.method != "OnTilt") gestures.push_back(g.method);
    }
    EXPECT_EQ(gestures, (std::vector<std::string>{"OnFlick", "OnSnap", "OnTwist"}));
}

TEST(WatchSetup, TheOptionPicksTheSourceAndScriptLinesGoThroughIt) {
    wstest::HeadlessWorld h;
    std::string error;
    GestureService* off = h.world().system<GestureService>();
    ASSERT_NE(off, nullptr) << "every world carries a service, off by default";
    EXPECT_NE(dynamic_cast<GestureOffSource*>(&off->source()), nullptr);
    // The option is parsed before the world is touched, so a failure leaves the very same service
    // object in place, which the pointer comparison below checks.
    EXPECT_FALSE(add_gesture_service(h.world(), "udp:banana", error));
    EXPECT_EQ(h.world().system<GestureService>(), off) << "a bad option changes nothing";
    ASSERT_TRUE(add_gesture_service(h.world(), "sim", error)) << error;
    // Fetched anew: a good option puts a different service in the world, and the earlier pointer
    // must not be used past this point.
    GestureService* s = h.world().system<GestureService>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<GestureSimSource*>(&s->source()), nullptr);

    auto& r = h.world().create_object("Recv").add_component<Receiver>();
    OrrinBridge::launchService(h.world(), "Recv");
    EXPECT_TRUE(inject_watch_callback(h.world(), "OnTwist", "scripted"));
    EXPECT_FALSE(inject_watch_callback(h.world(), "OnTilt", "0|5.5|0"));
    h.step();
    // Looks at the first entry and not at the count, because the simulator may add its own report
    // in the same frame.
    ASSERT_FALSE(r.got.empty());
    EXPECT_EQ(r.got.front().method, "OnTwist") << "injected before the frame, ahead of the simulator's report";
    EXPECT_EQ(r.got.front().message, "scripted");
}

// ------------------------------------------------------------ udp

// A companion stand-in socket on loopback.
class Companion {
public:
    // Takes the address in network byte order and leaves the port at 0, so the kernel picks a free
    // one. Passing an address other than loopback makes the datagrams carry a foreign sender while
    // still going to the same listener.
    explicit Companion(in_addr_t from = htonl(INADDR_LOOPBACK)) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = from;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // 200000 microseconds, or 0.2 s: a reply that never comes makes receive() return an empty
        // string instead of hanging the test run.
        timeval tv{0, 200000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~Companion() { ::close(fd_); }
    void send(int port, const std::string& text) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    std::string receive() const {
        char buf[1024];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
    }

private:
    int fd_ = -1;
};

// Loopback datagrams arrive at once, but give the kernel a moment.
void step_until(wstest::HeadlessWorld& h, const std::function<bool()>& done) {
    // Gives up after 200 frames, with at least 2 ms of sleep between them, so about 0.4 s or more.
    // It returns the same way on success and on giving up, so callers must check the result
    // themselves.
    for (int i = 0; i < 200 && !done(); ++i) {
        h.step();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Tries to bind the same UDP loopback address; success means no other socket holds it. The probe
// socket is closed before returning, so the check does not keep the port taken.
bool port_free(int port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

TEST_F(ServiceTest, UdpRoundTripOnLoopback) {
    // Port 0 lets the kernel choose, so parallel runs do not collide. The real number is known
    // only once the launch has opened the socket, and is then read from bound_port().
    auto source = std::make_unique<GestureUdpSource>(0);
    GestureUdpSource* udp = source.get();
    GestureService& s = add(std::move(source));
    EXPECT_FALSE(udp->open()) << "no socket before the launch";
    OrrinBridge::launchService(h.world(), "Recv");
    ASSERT_TRUE(udp->open());
    const int port = udp->bound_port();
    ASSERT_GT(port, 0);

    Companion watch;
    // Fifty different tilts, all within a wrist's range.
    const auto tilt = [](int i) { return "0|" + std::to_string(i % 10) + "." + std::to_string(i / 10) + "|0|0"; };
    for (int i = 0; i < 50; ++i) watch.send(port, "OnTilt " + tilt(i));
    // The trailing newline, as a line-based sender would add, must not end up in the method name.
    watch.send(port, "OnFlick\n");
    step_until(h, [&] { return receiver->got.size() >= 51; });
    ASSERT_EQ(receiver->got.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(receiver->got[i].message, tilt(i));
    EXPECT_EQ(receiver->got[50].method, "OnFlick");

    // The game's vibration goes back to the companion.
    OrrinBridge::vibrateWatch(h.world(), "[0, 500, 100, 500]");
    EXPECT_EQ(watch.receive(), "vibrateWatch [0, 500, 100, 500]");
    EXPECT_EQ(udp->replies_sent(), 1u);
    EXPECT_TRUE(ws::Log::contains("Watch vibrates with pattern [0, 500, 100, 500]"));

    // Stopped, the port is let go; a launch opens it again.
    OrrinBridge::stopService(h.world());
    // Checked with no frame in between: the stop itself closes the socket. The probe also has to
    // come before the next send, which must find nobody listening.
    EXPECT_TRUE(port_free(port));
    watch.send(port, "OnSnap");
    h.step(3);
    EXPECT_EQ(receiver->got.size(), 51u);
    // Still 51: the snap sent after the stop was never read, so it counts neither as received nor
    // as delivered.
    EXPECT_EQ(s.stats().received, 51u);
}

TEST_F(ServiceTest, UdpPortInUseIsReportedAndTheGameGoesOn) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binds port 0 and keeps the socket open, so the port that getsockname then writes back into a
    // is certainly occupied when the service tries it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const int taken = ntohs(a.sin_port);

    GestureService& s = add(std::make_unique<GestureUdpSource>(taken));
    OrrinBridge::launchService(h.world(), "Recv");
    EXPECT_TRUE(ws::Log::contains("Watch link: cannot listen on 127.0.0.1:" + std::to_string(taken)));
    // A failed bind does not undo the launch. The service counts as running, which is what lets
    // inject accept the snap.
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(s.inject("OnSnap", "")) << "scripted callbacks still arrive";
    h.step();
    // Exactly the injected snap: the failed bind is logged and sends the game no callback of its
    // own.
    EXPECT_EQ(receiver->got.size(), 1u);
    ::close(fd);
}

} // namespace

namespace {

// An address of this machine outside 127.0.0.0/8, if it has one.
std::optional<in_addr_t> other_local_address() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<in_addr_t> found;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface can be listed without an address, so the null check must come before the
        // family is read. Other families, such as IPv6, are skipped because the sockets here are
        // AF_INET.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const in_addr_t a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
        // The address is stored in network order; after ntohl the first octet is the top byte,
        // which is 127 for loopback. The result stays in network order, as Companion expects. The
        // loop ends at the first match.
        if ((ntohl(a) >> 24) != 127) found = a;
    }
    ::freeifaddrs(list);
    return found;
}

// A flood of bad datagrams between two frames once filled the kernel's
// default buffer, and the good report behind them was lost.
TEST_F(ServiceTest, AFloodOfBadDatagramsDoesNotCostTheGoodReportBehindIt) {
    auto source = std::make_unique<GestureUdpSource>(0);
    GestureUdpSource* udp = source.get();
    GestureService& s = add(std::move(source));
    OrrinBridge::launchService(h.world(), "Recv");
    ASSERT_TRUE(udp->open());
    EXPECT_GE(udp->receive_buffer(), GestureUdpSource::kReceiveBufferBytes) << "the buffer was raised";
    Companion watch;
    // Control characters make each datagram fail the printable-text check, so the drops land under
    // NotText and not under an unknown method.
    const std::string junk(500, '\x01');
    // No frame runs during these sends, so the datagrams pile up in the socket and the good report
    // has to fit behind all 3000.
    for (int i = 0; i < 3000; ++i) watch.send(udp->bound_port(), junk);
    watch.send(udp->bound_port(), "OnTilt 0|1.5|0|0");
    // The good report was sent last, so once it has arrived the junk ahead of it has been read and
    // counted too.
    step_until(h, [&] { return !receiver->got.empty(); });
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].message, "0|1.5|0|0");
    EXPECT_EQ(s.stats().dropped[static_cast<size_t>(WatchDrop::NotText)], 3000u);

    // Empties the capture so that the summary matched below can only come from this stop. Its
    // numbers add up: 3000 dropped and 1 taken make 3001 received.
    ws::Log::clear_captured();
    OrrinBridge::stopService(h.world());
    EXPECT_TRUE(ws::Log::contains("Watch gesture service stopped: 3001 received, 1 taken, 3000 dropped (3000 not printable text)"));
}

TEST_F(ServiceTest, OverAFramesBudgetTheNewestReportsAreKept) {
    auto source = std::make_unique<GestureUdpSource>(0);
    GestureUdpSource* udp = source.get();
    GestureService& s = add(std::move(source));
    OrrinBridge::launchService(h.world(), "Recv");
    Companion watch;
    // 500 more than one frame may deliver, so exactly the reports numbered 0 to 499 should be
    // given up.
    const size_t sent = GestureService::kMaxCallbacksPerFrame + 500;
    // The full index follows the decimal point, so each text names its report: number 500 reads
    // 0|0.500|0|0.
    const auto tilt = [](size_t i) { return "0|" + std::to_string(i % 10) + "." + std::to_string(i) + "|0|0"; };
    for (size_t i = 0; i < sent; ++i) watch.send(udp->bound_port(), "OnTilt " + tilt(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // all of it in the socket
    // A single step on purpose. The budget applies per frame, and step_until could spread the
    // reports over several frames so that none would be over it.
    h.step();
    ASSERT_EQ(receiver->got.size(), GestureService::kMaxCallbacksPerFrame);
    EXPECT_EQ(receiver->got.front().message, tilt(500)) << "the oldest were let go";
    EXPECT_EQ(receiver->got.back().message, tilt(sent - 1));
    EXPECT_EQ(s.stats().over_budget, 500u);
}

TEST_F(ServiceTest, DatagramsFromAnotherHostAreDroppedAndCounted) {
    const auto address = other_local_address();
    if (!address) GTEST_SKIP() << "this machine has no address outside loopback";
    auto source = std::make_unique<GestureUdpSource>(0);
    GestureUdpSource* udp = source.get();
    GestureService& s = add(std::move(source));
    OrrinBridge::launchService(h.world(), "Recv");
    // Bound to the machine's own outside address, so its datagrams reach the loopback listener
    // with a sender that is not loopback.
    Companion stranger(*address);
    for (int i = 0; i < 5; ++i) stranger.send(udp->bound_port(), "OnTilt 0|1|0|1");
    Companion watch;
    watch.send(udp->bound_port(), "OnSnap");
    // Waits for both the accepted snap and the five refusals, so the counts below are not read too
    // early.
    step_until(h, [&] { return !receiver->got.empty() && udp->refused() >= 5; });
    // The stranger's tilts were well formed, so their absence comes from the sender check and not
    // from the text checks.
    EXPECT_EQ(texts(), std::vector<std::string>{"OnSnap"});
    EXPECT_EQ(udp->refused(), 5u);
    EXPECT_NE(s.stats_text().find("5 from another host"), std::string::npos) << s.stats_text();
    // The stranger is not the one a vibration answers.
    OrrinBridge::vibrateWatch(h.world(), "[0, 500, 100, 500]");
    EXPECT_EQ(watch.receive(), "vibrateWatch [0, 500, 100, 500]");
}

} // namespace
