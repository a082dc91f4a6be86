// Steady frames allocate nothing: once a scene has settled into play, a
// frame runs on buffers it already has. Each case plays its scene for a
// while (pools and lists grow to what the play needs), then counts the heap
// allocations of every frame of a further stretch of the same play.
//
// New sport scenes add one row to kCases (and a driver for their play).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "tests/support/alloc_counter.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/headless_world.h"

namespace {

using Driver = std::function<void(wstest::HeadlessWorld&, int frame)>;
using Steady = std::function<bool(wstest::HeadlessWorld&)>;

struct Case {
    const char* scene;
    double settle_seconds;  // play before counting starts
    double measure_seconds; // frames counted one by one
    Driver play;            // input for frame `frame` of the scene (may be empty)
    Steady steady;          // which of those frames count (empty: all)
};

// A sound device that keeps nothing. The headless programs' backend records
// every play for the tests that read them, which is a test instrument and
// not part of a frame of the game; the frames here are counted without it.
class SilentAudio : public ws::AudioBackend {
public:
    void play_voice(const ws::VoiceStart&) override {}
    void stop_voice(ws::VoiceId) override {}
    void set_voice_volume(ws::VoiceId, float) override {}
    void set_voice_loop(ws::VoiceId, bool) override {}
    void set_voice_paused(ws::VoiceId, bool) override {}
    void set_master_volume(float) override {}
};

// A rally: the ball is in play. Between points the court holds the ball
// and resets the players, which starts timed sequences.
bool ball_in_play(wstest::HeadlessWorld& hw) {
    const auto* tc = hw.world().find_object_of_type<Tennis_Controller>();
    return tc && !tc->BallStop;
}

// A player who swings at every ball: Left, Up, Right in turn, a key every
// quarter second from the serve on (the rally of the end-to-end match).
void rally_by_keys(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kEvery = 15; // frames at 60 a second
    constexpr int kServeFrame = 240;
    if (frame < kServeFrame || frame % kEvery != 0) return;
    const ws::KeyCode keys[] = {ws::KeyCode::Left, ws::KeyCode::Up, ws::KeyCode::Right};
    const ws::KeyCode key = keys[(frame / kEvery) % 3];
    hw.key_down(key);
    hw.key_up(key);
}

// One straight swipe up the middle, then the lane's 4 + 10 s of rolling,
// judging, sweeping and setting; counting starts after the second rack is
// set, in the frames between throws.
void one_throw(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kThrowFrame = 360;
    if (frame == kThrowFrame) hw.input().queue_touch(0, ws::TouchPhase::Began, {640, 100});
    if (frame == kThrowFrame + 3) hw.input().queue_touch(0, ws::TouchPhase::Moved, {640, 250});
    if (frame == kThrowFrame + 6) hw.input().queue_touch(0, ws::TouchPhase::Ended, {640, 420});
}

const Case kCases[] = {
    {"Tennis_P3", 12.0, 20.0, rally_by_keys, ball_in_play},
    {"Bowling_P1", 24.0, 4.0, one_throw, nullptr},
    {"01_Home_Menu", 2.0, 4.0, nullptr, nullptr},
    {"02_Record", 2.0, 4.0, nullptr, nullptr},
};

TEST(SteadyFrames, AllocateNothingOnceTheSceneHasSettled) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        wstest::HeadlessWorld hw;
        ws::AudioSystem::of(hw.world())->set_backend(std::make_unique<SilentAudio>());
        ASSERT_TRUE(hw.load(c.scene));
        const float dt = hw.options().dt;
        const int settle = static_cast<int>(c.settle_seconds / dt);
        const int measure = static_cast<int>(c.measure_seconds / dt);
        int frame = 0;
        for (; frame < settle; ++frame) {
            if (c.play) c.play(hw, frame);
            hw.step();
            ws::Log::clear_captured();
        }
        ASSERT_EQ(hw.world().scene_name(), c.scene) << "the play left the scene before counting began";
        std::vector<std::string> allocating;
        int counted = 0;
        for (const int end = frame + measure; frame < end; ++frame) {
            if (c.play) c.play(hw, frame);
            // A frame counts when the scene is steady before and after it.
            const bool steady_before = !c.steady || c.steady(hw);
            const wstest::AllocCounter counter;
            hw.step();
            const uint64_t n = counter.allocations();
            ws::Log::clear_captured();
            if (!steady_before || (c.steady && !c.steady(hw))) continue;
            ++counted;
            if (n > 0) allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(n));
        }
        EXPECT_EQ(hw.world().scene_name(), c.scene);
        EXPECT_GT(counted, measure / 4) << "too few steady frames to judge";
        EXPECT_TRUE(allocating.empty()) << allocating.size() << " of " << counted << " frames allocated, first "
                                        << allocating.front();
    }
}

} // namespace
