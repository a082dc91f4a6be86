// The phone controller: its messages and rate, the pairing rules over a
// loopback socket, the kept certificate, the motion mapping of phone and
// gamepad, and a recording of phone play that replays to the same game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/storage/preferences.h"
#include "src/input/Watch_Controller.h"
#include "src/shell/motion_options_Motion_Options.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/platform/GestureGamepadSource.h"
#include "src/platform/GesturePhoneSource.h"
#include "src/platform/GestureReplaySource.h"
#include "src/platform/GestureService.h"
#include "src/platform/MotionLink.h"
#include "src/platform/PhoneSecurity.h"
#include "src/platform/PhoneServer.h"
#include "src/platform/QrCode.h"
#include "tests/src/platform/phone_client.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

using namespace platform;

namespace {

// Builds one sample message as a page sends it: seven numbers after the "m", namely time, alpha,
// beta, gamma, then three rates with beta's in the middle. sample(30, -10) gives "m 1700000000000
// 10 30.000000 -10.000000 0 0.000000 0". The time is the same in every message.
std::string sample(double beta, double gamma = 0.0, double rate_beta = 0.0) {
    return "m 1700000000000 10 " + std::to_string(beta) + " " + std::to_string(gamma) + " 0 " +
           std::to_string(rate_beta) + " 0";
}

} // namespace

// ------------------------------------------------------------ messages

TEST(PhoneMessage, TakesSamplesAndPongsAndNamesWhyOthersAreDropped) {
    // The reason counts only for a dropped text; rows of the other kinds leave it
    // value-initialized.
    struct Case {
        std::string text;
        PhoneParse::Kind kind;
        PhoneDrop reason;
    };
    const Case cases[] = {
        {"m 1700000000000 10 -45.5 20 0 300 -2", PhoneParse::Kind::Sample, {}},
        {"q 7", PhoneParse::Kind::Pong, {}},
        {"m 1 10 0 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::BadNumbers},      // six numbers
        {"m 1 10 0 0 0 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::BadNumbers},  // eight
        {"m 1 10 nan 0 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::BadNumbers},
        {"m 1 10 0,5 0 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::BadNumbers},
        {"m 1 400 0 0 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::OutOfRange},   // alpha beyond a turn
        {"m 1 10 0 91 0 0 0", PhoneParse::Kind::Dropped, PhoneDrop::OutOfRange},   // gamma beyond 90
        {"m 1 10 0 0 0 1e9 0", PhoneParse::Kind::Dropped, PhoneDrop::OutOfRange},  // no arm turns so fast
        {"OnTilt 0|1|0|1", PhoneParse::Kind::Dropped, PhoneDrop::Unknown},
        {"m 1 10 0 0 0 0 \x01", PhoneParse::Kind::Dropped, PhoneDrop::NotText},
        {"m " + std::string(300, '1'), PhoneParse::Kind::Dropped, PhoneDrop::TooLong},
    };
    // The text is streamed into each check, so a failure names the row that broke.
    for (const Case& c : cases) {
        const PhoneParse p = parse_phone_message(c.text);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        if (c.kind == PhoneParse::Kind::Dropped) {
            EXPECT_EQ(p.reason, c.reason) << c.text;
        }
    }
    // The kind alone would not show two fields swapped, so a sample with a different value in each
    // checked place is read back: third number beta, fourth gamma, sixth the rate of beta.
    const PhoneParse p = parse_phone_message("m 1700000000000 10 -45.5 20 0 300 -2");
    EXPECT_FLOAT_EQ(p.sample.beta, -45.5f);
    EXPECT_FLOAT_EQ(p.sample.gamma, 20.0f);
    EXPECT_FLOAT_EQ(p.sample.rate_beta, 300.0f);
}

// The gate is given the time by its caller, so both halves run on made-up clocks and need no
// waiting. With every call at 0.0 nothing is regained between them, and exactly the burst gets
// through.
TEST(PhoneGate, HoldsAPhoneToItsRateAfterABurst) {
    PhoneGate gate;
    int taken = 0;
    for (int i = 0; i < 100; ++i) taken += gate.admit(0.0) ? 1 : 0; // a flood at one moment
    EXPECT_EQ(taken, static_cast<int>(PhoneGate::kBurst));
    // A 60 Hz page is always within the rate.
    PhoneGate steady;
    // 600 calls at i / 60.0 span ten seconds, long enough for a slow loss of allowance to show.
    // The assert stops at the first refused index.
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(steady.admit(i / 60.0)) << i;
}

// ------------------------------------------------------------ pairing over loopback

class PhoneServerTest : public ::testing::Test {
protected:
    // Makes the certificate, sets the pairing and only then starts the server, so it knows the
    // token's hash before the first request can come. The server is given the hash alone; the test
    // keeps the token to play the phone with.
    void SetUp() override {
        dir = wstest::make_temp_dir("phone");
        std::string error;
        config.address = "127.0.0.1";
        // Port 0 lets the system choose a free port, so tests must ask server.port() for the real
        // one after the start.
        config.port = 0;
        // An empty path means failure, with the cause in error.
        config.certificate = ensure_phone_certificate(dir, error);
        ASSERT_FALSE(config.certificate.empty()) << error;
        token = make_phone_token();
        server.set_pairing(phone_token_hash(token));
        ASSERT_TRUE(server.start(config, error)) << error;
    }
    // The server stops first, so the folder with its certificate goes only after nothing is being
    // served any more.
    void TearDown() override {
        server.stop();
        std::filesystem::remove_all(dir);
    }
    std::string ws_target(const std::string& t) const { return "/ws?t=" + t; }

    std::string dir;
    PhoneServer::Config config;
    // GoogleTest makes a new fixture for each test, so the server's counters start afresh and the
    // tests can check exact totals.
    PhoneServer server;
    std::string token;
};

// Walks one pairing through its life: page and socket with the right and wrong tokens, a second
// phone, then a new pairing. The order matters, because the totals at the end count every refusal
// made on the way.
TEST_F(PhoneServerTest, ThePageAndTheSocketTakeOnlyTheCurrentToken) {
    std::string body;
    EXPECT_EQ(wstest::PhoneClient::get(server.port(), "/?t=" + token, &body), 200);
    EXPECT_NE(body.find("deviceorientation"), std::string::npos);
    EXPECT_EQ(wstest::PhoneClient::get(server.port(), "/"), 403);
    EXPECT_EQ(wstest::PhoneClient::get(server.port(), "/?t=" + make_phone_token()), 403);
    // The right token with another parameter after it is refused too: nothing may follow the token
    // in the address.
    EXPECT_EQ(wstest::PhoneClient::get(server.port(), "/?t=" + token + "&x=1"), 403);

    int status = 0;
    wstest::PhoneClient wrong;
    // Shifting the token by one character and adding one keeps its length, so the refusal has to
    // come from the content and not from the size.
    EXPECT_FALSE(wrong.connect(server.port(), ws_target(token.substr(1) + "0"), &status));
    EXPECT_EQ(status, 403);

    wstest::PhoneClient first;
    ASSERT_TRUE(first.connect(server.port(), ws_target(token)));
    // The client's handshake can finish before the server's state is seen to change. Without this
    // wait the second phone might arrive too early to be told that the place is taken.
    ASSERT_TRUE(wstest::eventually([&] { return server.state() == PhoneServer::State::Connected; }));
    wstest::PhoneClient second; // one phone at a time
    EXPECT_FALSE(second.connect(server.port(), ws_target(token), &status));
    EXPECT_EQ(status, 409);
    // Being refused must not disturb the phone that is already connected. The call keeps a read
    // waiting for 200 ms and reports whether it ended in an error.
    EXPECT_TRUE(first.still_open());

    // A new pairing revokes the old token and closes its phone's socket.
    const std::string fresh = make_phone_token();
    server.set_pairing(phone_token_hash(fresh));
    // The state goes back to Waiting once the old phone is let go; only then is the place free for
    // the renewed one below.
    ASSERT_TRUE(wstest::eventually([&] { return server.state() == PhoneServer::State::Waiting; }));
    EXPECT_FALSE(first.still_open());
    wstest::PhoneClient old;
    EXPECT_FALSE(old.connect(server.port(), ws_target(token), &status));
    EXPECT_EQ(status, 403);
    wstest::PhoneClient renewed;
    EXPECT_TRUE(renewed.connect(server.port(), ws_target(fresh)));
    const PhoneServer::Stats s = server.stats();
    // The five are the page without a token, with a foreign token and with the extra parameter,
    // then the sockets with the shifted and the revoked token. The second phone had the right
    // token and counts as busy instead.
    EXPECT_EQ(s.refused_token, 5u);
    EXPECT_EQ(s.refused_busy, 1u);
}

TEST_F(PhoneServerTest, BadOversizedAndTooFastMessagesAreDroppedAndCounted) {
    wstest::PhoneClient phone;
    ASSERT_TRUE(phone.connect(server.port(), ws_target(token)));
    // Sent before the flood, so that it is sure to be taken and to stand first in the queue, where
    // its beta of 10 is looked for below.
    ASSERT_TRUE(phone.send(sample(10)));
    ASSERT_TRUE(phone.send("m " + std::string(400, '1')));  // oversized
    ASSERT_TRUE(phone.send("m 1 10 0 0 0 0 nope"));          // not numbers
    ASSERT_TRUE(phone.send("m 1 10 200 0 0 0 0"));           // beta beyond a half turn
    // i % 90 keeps beta between 0 and 89, within the range, so these can be dropped for their rate
    // only.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(phone.send(sample(i % 90))); // far above any page's rate
    // The sum is 1 good, 3 bad and 200 flooding messages. Dropped ones count as received too, so
    // reaching 204 means that all have been dealt with.
    ASSERT_TRUE(wstest::eventually([&] { return server.stats().received == 204; }));
    const PhoneServer::Stats s = server.stats();
    EXPECT_EQ(s.dropped[static_cast<size_t>(PhoneDrop::TooLong)], 1u);
    EXPECT_EQ(s.dropped[static_cast<size_t>(PhoneDrop::BadNumbers)], 1u);
    EXPECT_EQ(s.dropped[static_cast<size_t>(PhoneDrop::OutOfRange)], 1u);
    // How many of the flood are taken depends on how long the sending lasts, so only a lower bound
    // is checked, not an exact number.
    EXPECT_GT(s.dropped[static_cast<size_t>(PhoneDrop::TooFast)], 100u);
    // Each message ends up either taken or dropped under one reason, never both and never neither.
    EXPECT_EQ(s.taken + s.dropped_total(), s.received);
    std::vector<PhoneSample> got;
    server.take(got);
    ASSERT_EQ(got.size(), s.taken);
    EXPECT_FLOAT_EQ(got.front().beta, 10.0f);
    EXPECT_NE(server.stats_text().find("too fast"), std::string::npos);
    // The socket stays open through the bad ones, and vibrations reach it.
    server.vibrate("[0, 500, 100, 500]");
    std::string reply;
    // One read gives up after about 50 ms, so it is repeated. Other messages from the server are
    // read and passed over until one starts with "v ".
    ASSERT_TRUE(wstest::eventually([&] { return phone.read(reply) && reply.starts_with("v "); }));
    EXPECT_EQ(reply, "v [0, 500, 100, 500]");
}

TEST(PhoneCertificate, IsMadeOnceKeptPrivateAndReused) {
    const std::string dir = wstest::make_temp_dir("phonecert");
    std::string error;
    const auto file = ensure_phone_certificate(dir, error);
    ASSERT_FALSE(file.empty()) << error;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask leaves only the permission bits of the mode; 0600 lets the owner read and write and
    // nobody else do anything.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string print = phone_certificate_fingerprint(file);
    // 95 characters: 32 groups of two with one separator between neighbours, so the last group has
    // none after it.
    EXPECT_EQ(print.size(), 32u * 3 - 1);
    EXPECT_EQ(ensure_phone_certificate(dir, error), file);
    EXPECT_EQ(phone_certificate_fingerprint(file), print); // the phone's exception still holds
    { std::ofstream(file) << "garbage"; }
    // The temporary stream above is destroyed at the end of its statement, so the garbage is on
    // disk before this call looks at the file.
    ensure_phone_certificate(dir, error);
    EXPECT_NE(phone_certificate_fingerprint(file), print); // an unreadable one is made anew
    std::filesystem::remove_all(dir);
}

TEST(PhoneToken, IsRandomAndOnlyItsHashIsCompared) {
    const std::string a = make_phone_token();
    const std::string b = make_phone_token();
    EXPECT_EQ(a.size(), kPhoneTokenChars);
    EXPECT_NE(a, b);
    EXPECT_TRUE(phone_token_matches(a, phone_token_hash(a)));
    EXPECT_FALSE(phone_token_matches(b, phone_token_hash(a)));
    EXPECT_FALSE(phone_token_matches(a, ""));
    // A token cut to 31 characters is refused even against its own hash, so a match needs the full
    // length as well as the right hash.
    EXPECT_FALSE(phone_token_matches(a.substr(0, 31), phone_token_hash(a.substr(0, 31))));
    const QrCode qr = QrCode::encode("https://192.168.1.20:47811/?t=" + a);
    // 21 modules a side is the smallest QR code there is, so this checks that a code was made at
    // all, not what it holds.
    EXPECT_GE(qr.size(), 21);
}

// ------------------------------------------------------------ motion mapping

TEST(MotionTilt, MapsPoseToTheWatchsUnitsWithRestSensitivityAndHand) {
    struct Case {
        float rest_pitch, sensitivity;
        bool left;
        float pitch, roll;
        float x, y;
    };
    // One unit is ten degrees: (pitch - rest) * sensitivity / 10. With rest 10, pitch 45 gives
    // 3.5; pitch 170 at sensitivity 4 would give 68 and is held at 18. From rest 170 to -170 is
    // -340 degrees, taken the short way round as +20, so 2.0. The rest pitch leaves roll alone.
    const Case cases[] = {
        {0, 1, false, 45, 20, 4.5f, 2.0f},
        {10, 1, false, 45, 20, 3.5f, 2.0f},
        {0, 2, false, -45, 20, -9.0f, 4.0f},
        {0, 1, true, 45, 20, 4.5f, -2.0f},   // the left hand mirrors Y
        {0, 4, false, 170, 0, 18.0f, 0.0f},  // held within the watch's range
        {170, 1, false, -170, 0, 2.0f, 0.0f}, // across the half turn
    };
    // Each row gets a new mapper, so no calibration or hand carries over from the row before.
    for (const Case& c : cases) {
        MotionTilt m;
        MotionCalibration cal;
        cal.rest_pitch = c.rest_pitch;
        cal.sensitivity = c.sensitivity;
        m.set_calibration(cal);
        m.set_left_hand(c.left);
        MotionSample s;
        s.pitch = c.pitch;
        s.roll = c.roll;
        float x = 0, y = 0;
        m.tilt_of(s, x, y);
        EXPECT_NEAR(x, c.x, 1e-4) << c.pitch;
        EXPECT_NEAR(y, c.y, 1e-4) << c.roll;
    }
    // A tilt report holds the previous and the new value of each axis. The first report has no
    // previous one and repeats itself, 3|3; pitch 50 then gives 3|5. The third call still turns at
    // 900 degrees a second but adds only its tilt, which makes four lines.
    MotionTilt m;
    GestureReports out;
    MotionSample s;
    s.pitch = 30;
    m.report(s, 0.0, out);
    s.pitch = 50;
    s.rate_pitch = 900; // a flick
    m.report(s, 0.1, out);
    m.report(s, 0.2, out); // not again so soon
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "OnTilt 3|3|0|0");
    EXPECT_EQ(out[1], "OnTilt 3|5|0|0");
    EXPECT_EQ(out[2], "OnFlick");
    EXPECT_EQ(out[3], "OnTilt 5|5|0|0");
}

TEST(GamepadMotion, TurnsRecordedSensorValuesIntoPitchAndRoll) {
    // Readings of a controller (rad/s, m/s^2): flat, then its front raised
    // by 30 degrees and held, then its right side lowered by 45.
    GamepadMotion f;
    const float flat_gyro[3] = {0, 0, 0};
    const float flat_accel[3] = {0, 9.81f, 0};
    MotionSample s = f.update(flat_gyro, flat_accel, 0.0f);
    EXPECT_NEAR(s.pitch, 0.0f, 1e-3);
    // Gravity turned by 30 degrees: cosine 0.866 on the up axis and sine 0.5 on the front one, so
    // the length stays 9.81.
    const float up_accel[3] = {0, 9.81f * 0.8660254f, -9.81f * 0.5f};
    const float up_gyro[3] = {0.5235988f, 0, 0}; // 30 degrees in one second
    // 100 steps of 0.01 s make the one second that the turn takes. The rate comes out in degrees,
    // 0.5235988 rad/s being 30.
    for (int i = 0; i < 100; ++i) s = f.update(up_gyro, up_accel, 0.01f);
    EXPECT_NEAR(s.rate_pitch, 30.0f, 0.01f);
    for (int i = 0; i < 300; ++i) s = f.update(flat_gyro, up_accel, 0.01f);
    EXPECT_NEAR(s.pitch, 30.0f, 0.5f);
    const float right_accel[3] = {-9.81f * 0.7071f, 9.81f * 0.7071f, 0};
    // The gyro reports no turn while gravity has jumped, so only the accelerometer can bring the
    // pose here. Four seconds are enough to pull roll to 45 and pitch from 30 back to 0.
    for (int i = 0; i < 400; ++i) s = f.update(flat_gyro, right_accel, 0.01f);
    EXPECT_NEAR(s.roll, 45.0f, 0.5f);
    EXPECT_NEAR(s.pitch, 0.0f, 0.5f);
    // One radian is 57.29578 degrees, and the sign turns over: a negative reading on the third
    // axis is a positive roll rate.
    const float roll_gyro[3] = {0, 0, -1.0f};
    s = f.update(roll_gyro, right_accel, 0.01f);
    EXPECT_NEAR(s.rate_roll, 57.29578f, 0.01f); // turning right
}

// Drives the calibrator through both steps with made-up times, then begins it again for the
// failing run. The variable t runs on through the first part, so the calibrator never sees time go
// backwards.
TEST(MotionCalibrator, FindsTheRestPoseAndTheSwingsSensitivity) {
    MotionCalibrator c;
    c.begin(0.0);
    double t = 0.0;
    MotionSample s;
    for (; t < 0.5; t += 1.0 / 30) {
        s.pitch = (t < 0.25) ? 0.0f : 20.0f; // it moved: the still part starts again
        c.feed(s, t);
    }
    EXPECT_EQ(c.step(), MotionCalibrator::Step::HoldStill);
    // The limit on t ends the loop even if the pose is never accepted as still; the assert after
    // it then reports the failure.
    for (; c.step() == MotionCalibrator::Step::HoldStill && t < 5; t += 1.0 / 30) {
        // A sway of one degree either way, as of a real hand, must still pass for holding still.
        s.pitch = 20.0f + static_cast<float>(std::sin(t * 7));
        c.feed(s, t);
    }
    ASSERT_EQ(c.step(), MotionCalibrator::Step::Swing);
    EXPECT_NEAR(c.result().rest_pitch, 20.0f, 1.0f);
    // The highest pitch is 60 and the lowest -20, which makes the span of 80 used below.
    for (const float p : {40.0f, 60.0f, 0.0f, -20.0f}) { // a swing over 80 degrees
        s.pitch = p;
        c.feed(s, t += 0.1);
    }
    // The swing ends by time, without another sample; by then the whole swing time has passed
    // since the last one.
    c.tick(t + MotionCalibrator::kSwingSeconds);
    ASSERT_EQ(c.step(), MotionCalibrator::Step::Done);
    // The span wanted is in watch units of ten degrees, hence the 10; divided by the 80 degrees
    // swung, it gives the factor that makes this player's swing fill it.
    EXPECT_NEAR(c.result().sensitivity, MotionCalibrator::kSwingSpan * 10.0f / 80.0f, 1e-4);
    const auto back = MotionCalibration::from_text(c.result().to_text());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->sensitivity, c.result().sensitivity, 1e-4);
    EXPECT_FALSE(MotionCalibration::from_text("1 2 nan 0"));
    c.begin(0.0);
    for (t = 0.0; t < 2.0; t += 1.0 / 30) c.feed(MotionSample{}, t);
    c.tick(10.0);
    EXPECT_EQ(c.step(), MotionCalibrator::Step::Failed); // no swing at all
}

// ------------------------------------------------------------ recording

namespace {

// Plays bowling in the viewer (watch control forced) with a phone; returns
// a hash of the watch fields of every frame and of the log.
struct Played {
    // The two hashes are compared between runs; tilts counts the frames in which Tx was not zero,
    // as proof that something moved.
    size_t fields_hash = 0;
    size_t log_hash = 0;
    size_t tilts = 0;
};

// The result depends on the order as well as the values, so the same numbers in other frames give
// a different hash.
size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// Loads the scene and runs 240 frames. The callback comes before each step, so what it sends or
// sets up can take effect in that same frame.
Played play(const std::string& watch, const std::function<void(wstest::HeadlessWorld&, int)>& frame) {
    app::RunOptions o;
    o.watch = watch;
    o.viewer = true;
    wstest::HeadlessWorld h(o);
    // The log is shared by the whole process; without this, lines from earlier worlds would get
    // into the hash.
    ws::Log::clear_captured();
    EXPECT_TRUE(h.load("Bowling_P1"));
    Played p;
    for (int i = 0; i < 240; ++i) {
        frame(h, i);
        h.step();
        if (auto* wc = h.component<Watch_Controller>("Watch_Controller")) {
            if (wc->Tx != 0.0f) ++p.tilts;
            // The floats are hashed exactly, with no tolerance: a replay that is off by the last
            // bit counts as a different game.
            for (float v : {wc->Px, wc->Tx, wc->Py, wc->Ty, wc->TpxA, wc->TpyA, wc->TTx}) {
                p.fields_hash = mix(p.fields_hash, std::hash<float>{}(v));
            }
        }
    }
    for (const ws::LogLine& line : ws::Log::lines()) {
        const std::string text = ws::Log::format_line(line);
        // The sources' own lines differ (and the server thread's come when
        // they come); the game's must not.
        if (text.find("Phone controller") != std::string::npos || text.find("Watch gesture service") != std::string::npos ||
            text.find("Watch replay") != std::string::npos || text.find("Viewer: the phone") != std::string::npos ||
            text.find("Loaded scene") != std::string::npos) {
            continue;
        }
        // With WS_DUMP set, the hashed lines are printed, so that the logs of two runs can be
        // compared when their hashes differ.
        if (std::getenv("WS_DUMP")) std::fprintf(stderr, "LOG %s\n", text.c_str());
        p.log_hash = mix(p.log_hash, std::hash<std::string>{}(text));
    }
    return p;
}

} // namespace

TEST(WatchRecording, PhonePlayRecordedReplaysToTheSameGame) {
    const std::string dir = wstest::make_temp_dir("phonerec");
    const std::string file = dir + "/play.txt";
    const std::string token = make_phone_token();
    wstest::PhoneClient phone;
    int sent = 0;
    const Played live = play("phone:127.0.0.1:0", [&](wstest::HeadlessWorld& h, int frame) {
        if (frame == 0) {
            // Written before the first step, so that the phone connecting in frame 1 is known by
            // its token.
            ws::Preferences::current().set_string(MotionLink::kPrefPairing, phone_token_hash(token));
            auto* service = h.world().system<GestureService>();
            auto recorder = std::make_unique<GestureRecorder>();
            std::string error;
            ASSERT_TRUE(recorder->open(file, error)) << error;
            // The service takes over the recorder before the first step, so the recording covers
            // the game from its first played frame.
            service->set_recorder(std::move(recorder));
            return;
        }
        MotionLink* link = MotionLink::of(h.world());
        // A failed assert leaves only this callback, not play(), so later frames still run and may
        // fail as well.
        ASSERT_TRUE(link && link->phone() && link->phone()->opened());
        PhoneServer& server = link->phone()->server();
        if (frame == 1) {
            ASSERT_TRUE(phone.connect(server.port(), "/ws?t=" + token));
            return;
        }
        if (frame == 20) { // in the viewer, the connected phone turns the head
            EXPECT_EQ(ws::RenderSystem::of(h.world())->head_pose_source(), link->phone());
        }
        if (frame % 2 != 0) return; // a 30 Hz page beside a 60 Hz game
        // Raised, then swung down: a bowl.
        const double beta = (frame < 120) ? 0.0 : -95.0 + (frame % 4);
        // The game's frames take hardly any real time, but the rate is held against real arrival.
        // Without the pause, messages would be dropped and the wait below would run out.
        std::this_thread::sleep_for(std::chrono::milliseconds(15)); // within the page's rate
        // Even frames from 2 to 238 send 119 samples. Beta is 0 before frame 120 and then changes
        // between -95 and -93; gamma moves between -3 and 3.
        ASSERT_TRUE(phone.send(sample(beta, frame % 7 - 3.0)));
        ++sent;
        // The frame applies what has arrived: wait for it to be there.
        ASSERT_TRUE(wstest::eventually([&] { return server.stats().taken == static_cast<uint64_t>(sent); }));
    });
    phone.close();
    // Two games in which nothing moved would match as well, so the comparison below means
    // something only if tilts arrived.
    EXPECT_GT(live.tilts, 0u) << "the controller saw no tilt report";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), sent);
    // The live world ended when play() returned, and its recorder with it. The replay needs no
    // phone, so its callback does nothing.
    const Played replayed = play("replay:" + file, [](wstest::HeadlessWorld&, int) {});
    EXPECT_EQ(replayed.fields_hash, live.fields_hash);
    EXPECT_EQ(replayed.log_hash, live.log_hash);
    std::filesystem::remove_all(dir);
}

// ------------------------------------------------------------ the motion options screen

TEST(MotionOptions, PairsAPhoneShowsItAndTheHandReachesThePlugIn) {
    app::RunOptions o;
    wstest::HeadlessWorld h(o);
    // Tests listen on the loopback address only.
    ws::Preferences::current().set_string(MotionLink::kPrefAddress, "127.0.0.1");
    ASSERT_TRUE(h.load("Options_Motion"));
    h.step();
    auto* options = h.component<Motion_Options>("Motion_Options");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->PhoneText->text, "Phone controller: Off");
    options->Btn_Pair(); // turns the phone controller on first
    h.step();
    EXPECT_EQ(options->PhoneText->text, "Phone controller: On");
    EXPECT_EQ(options->AddressText->text, "Listen on: 127.0.0.1");
    MotionLink* link = MotionLink::of(h.world());
    // Kept as a copy, because it is compared with the address of the second pairing further down.
    const std::string url = link->pairing_url();
    // rfind from position 0 finds the text only at the very start, so this checks how the address
    // begins.
    ASSERT_EQ(url.rfind("https://127.0.0.1:", 0), 0u) << url;
    EXPECT_NE(options->Url->text.find(url), std::string::npos);
    EXPECT_TRUE(options->Qr->sprite());
    EXPECT_EQ(ws::Preferences::current().get_string(MotionLink::kPrefSource), "phone");
    // Only the token's hash is kept.
    const std::string token = url.substr(url.find("?t=") + 3);
    EXPECT_EQ(ws::Preferences::current().get_string(MotionLink::kPrefPairing), phone_token_hash(token));

    wstest::PhoneClient phone;
    ASSERT_TRUE(phone.connect(link->phone()->server().port(), "/ws?t=" + token));
    ASSERT_TRUE(phone.send(sample(30.0, -10.0)));
    // The step below shows only what has arrived by then, so the sample must be taken first.
    ASSERT_TRUE(wstest::eventually([&] { return link->phone()->server().stats().taken == 1; }));
    h.step();
    EXPECT_EQ(options->Source->text, "Active source: phone (connected)");
    EXPECT_TRUE(Watch_Controller::WatchC); // a paired phone plays this launch by watch
    // Ten degrees to the unit: beta 30 shows as +3.0 and gamma -10 as -1.0.
    EXPECT_NE(options->Check->text.find("tilt X  +3.0  Y  -1.0"), std::string::npos) << options->Check->text;

    // A new pairing disconnects the phone of the old one.
    options->Btn_Pair();
    ASSERT_TRUE(wstest::eventually([&] { return !link->phone()->live(); }));
    EXPECT_NE(link->pairing_url(), url);

    options->Btn_Hand();
    h.step();
    EXPECT_EQ(options->HandText->text, "Hand: Left");
    EXPECT_EQ(ws::Preferences::current().get_int("WatchHand"), 1);
    // The next sport's watch controller tells the plug-in, and the phone's tilt mirrors.
    ASSERT_TRUE(h.load("Bowling_P1"));
    h.step(2);
    auto* service = h.world().system<GestureService>();
    const auto& calls = service->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), GestureService::Call{"updateHand", "true"}), calls.end());
    EXPECT_TRUE(link->phone()->motion().left_hand());

    // The back key leaves for the options screen.
    ASSERT_TRUE(h.load("Options_Motion"));
    h.step();
    // The key is held for one step and released for the next, and two more steps give the scene
    // change time to happen.
    h.key_down(ws::KeyCode::Escape);
    h.step();
    h.key_up(ws::KeyCode::Escape);
    h.step(2);
    EXPECT_EQ(h.world().scene_name(), "01_Home_Option");
}

TEST(PhoneController, AFrameThatReportsThePhonesSamplesAllocatesNothing) {
    app::RunOptions o;
    o.watch = "phone:127.0.0.1:0";
    wstest::HeadlessWorld h(o);
    const std::string token = make_phone_token();
    ws::Preferences::current().set_string(MotionLink::kPrefPairing, phone_token_hash(token));
    ASSERT_TRUE(h.load("Bowling_P1"));
    h.step();
    PhoneServer& server = MotionLink::of(h.world())->phone()->server();
    wstest::PhoneClient phone;
    ASSERT_TRUE(phone.connect(server.port(), "/ws?t=" + token));
    uint64_t sent = 0, allocations = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15)); // within the page's rate
            // A swing with long numbers, as a browser's angles are.
            ASSERT_TRUE(phone.send(sample(-45.123456 * std::sin(frame * 0.05), 12.345678, 321.5)));
            ++sent;
            // Besides making sure that this frame has a sample to report, the wait keeps the
            // server's handling of it out of the measured step.
            ASSERT_TRUE(wstest::eventually([&] { return server.stats().taken == sent; }));
        }
        // Made after the send and the wait, so that their own strings and function objects are not
        // counted.
        wstest::AllocCounter counter;
        h.step();
        // The frames that report a sample, once every buffer has grown (the
        // others hold the bowling lane's own one-off events).
        if (frame >= 120 && frame % 2 == 0) allocations += counter.allocations();
    }
    EXPECT_EQ(allocations, 0u);
    // A game that ignored the phone would allocate nothing either; this shows that the samples did
    // reach the watch controller.
    EXPECT_GT(h.component<Watch_Controller>("Watch_Controller")->TpxA, 0.0f);
}

TEST(WatchRecording, AFileThatCannotBeWrittenStopsTheProgramBeforeTheFirstFrame) {
    // Runs the real program as its own process, since its exit status is what is tested. The
    // folder does not exist, so the file cannot be opened; the short time limit ends the run
    // should it start after all.
    const wstest::ProgramResult r =
        wstest::run_wristsports({"--headless", "--seconds", "0.1", "--watch-record", "/nonexistent-folder/play.txt"});
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("cannot write the watch recording /nonexistent-folder/play.txt"), std::string::npos) << r.out;
}
