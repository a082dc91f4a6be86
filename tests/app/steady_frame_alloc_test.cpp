// Steady frames allocate nothing: once a scene has settled into play, a
// frame runs on buffers it already has. Each case plays its scene for a
// while (pools and lists grow to what the play needs), then counts the heap
// allocations of every frame of a further stretch of the same play.
//
// New sport scenes add one row to kCases (and a driver for their play).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/script_hooks.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "src/records/RecordsBank.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/alloc_counter.h"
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


// A swipe of three touch events, one a frame apart, from `from` by `by`
// pixels (y from the bottom).
void swipe(wstest::HeadlessWorld& hw, int frame, int start, ws::Vector2 from, ws::Vector2 by) {
    if (frame == start) hw.input().queue_touch(0, ws::TouchPhase::Began, from);
    if (frame == start + 3) hw.input().queue_touch(0, ws::TouchPhase::Moved, from + by * 0.5f);
    if (frame == start + 6) hw.input().queue_touch(0, ws::TouchPhase::Ended, from + by);
}

// A batter who swings at every pitch: a tap in the middle band of the
// screen every quarter second once the pitches come.
void bat_every_pitch(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kEvery = 15;
    constexpr int kFirstPitchFrame = 420;
    if (frame >= kFirstPitchFrame && frame % kEvery == 0) hw.tap(640, 360);
}

// A boxer who punches as the level-1 notes reach the centre frame: a tap
// every 2 s from the first note on.
void punch_the_notes(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kEvery = 120;
    constexpr int kFirstNoteFrame = 390;
    if (frame >= kFirstNoteFrame && (frame - kFirstNoteFrame) % kEvery == 0) hw.tap(300, 300);
}

// A hole in play: the frame that holes the ball sets up the next hole
// (the first holed ball also makes the hole's effect, parked afterwards).
bool hole_in_play(wstest::HeadlessWorld& hw) {
    const auto* gc = hw.world().find_object_of_type<Golf_Controller>();
    return gc && gc->Swing != golf_swing::kHoled;
}

// A golfer who drives straight up the middle every 16 s, which a drive,
// its roll and the set-up of the next shot take.
void play_the_hole(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kEvery = 960;
    constexpr int kFirstSwing = 240;
    if (frame < kFirstSwing) return;
    swipe(hw, (frame - kFirstSwing) % kEvery + kFirstSwing, kFirstSwing, {640, 100}, {0, 240});
}

// A runner who changes lane left, jumps, changes lane right and slides,
// one swipe every 1.5 s, collecting the coins on the way. The seeded run
// it plays ends at about 16 s; its case counts the frames before that.
void run_and_swipe(wstest::HeadlessWorld& hw, int frame) {
    constexpr int kEvery = 90;
    constexpr int kFirstSwipe = 240;
    if (frame < kFirstSwipe) return;
    const ws::Vector2 moves[] = {{-150, 0}, {0, 150}, {150, 0}, {0, -150}};
    const int n = (frame - kFirstSwipe) / kEvery;
    swipe(hw, (frame - kFirstSwipe) % kEvery, 0, {640, 360}, moves[n % 4]);
}

const Case kCases[] = {
    {"Tennis_P3", 12.0, 20.0, rally_by_keys, ball_in_play},
    {"Bowling_P1", 24.0, 4.0, one_throw, nullptr},
    {"01_Home_Menu", 2.0, 4.0, nullptr, nullptr},
    {"02_Record", 2.0, 4.0, nullptr, nullptr},
    {"Baseball_P1", 12.0, 20.0, bat_every_pitch, nullptr},
    {"Boxing_P2", 10.0, 20.0, punch_the_notes, nullptr},
    {"Golf_P1", 10.0, 30.0, play_the_hole, hole_in_play},
    {"Running_P3", 8.0, 7.0, run_and_swipe, nullptr},
    {"Running_Result", 2.0, 4.0, nullptr, nullptr},
};

// A headless world as the product runs it: a sound device that keeps
// nothing, and no log lines kept while it lives (kept again after it,
// whatever assertion ends the case). The program keeps no log lines in
// memory (it writes them out); the kept lines are a test instrument like
// the recording sound backend, so the frames are counted without them.
struct QuietWorld {
    QuietWorld() {
        ws::Log::set_capture(false);
        ws::AudioSystem::of(hw.world())->set_backend(std::make_unique<ws::SilentAudioBackend>());
    }
    ~QuietWorld() { ws::Log::set_capture(true); }
    QuietWorld(const QuietWorld&) = delete;
    QuietWorld& operator=(const QuietWorld&) = delete;
    wstest::HeadlessWorld hw;
};

// The program makes every sound's samples ahead on a thread of low
// priority; on a busy machine a first play may still come first and make
// its clip in the frame. The samples are made here before any frame.
void make_every_clip() {
    for (const std::string& name : ws::synth_clip_names()) {
        if (const auto clip = ws::cached_synth_clip(name)) clip->samples();
    }
}

TEST(SteadyFrames, AllocateNothingOnceTheSceneHasSettled) {
    make_every_clip();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        QuietWorld quiet;
        wstest::HeadlessWorld& hw = quiet.hw;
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

// Whole scripted games (the frame bench's scripts): after the first 10 s,
// every frame of the game allocates nothing, the frames that load a scene
// or commit the day's record aside; a scene's components start in the
// frame after its load, which is part of the load.
struct WholeGame {
    const char* scene;
    const char* script; // under bench/scripts
    double seconds;
};
constexpr double kGameSettles = 10.0;

const WholeGame kWholeGames[] = {
    {"Baseball_P1", "baseball_stage.txt", 60.0},
    {"Boxing_P2", "boxing_round.txt", 60.0},
    {"Bowling_P1", "bowling_frames.txt", 66.0},
    {"Golf_P1", "golf_round.txt", 60.0},
    {"Golf_P1", "golf_holes.txt", 120.0},
    {"Running_P3", "running_swipes.txt", 60.0},
    {"Tennis_P3", "tennis_rally.txt", 60.0},
};

app::ScriptPlayer bench_script(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "../../bench/scripts" / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    app::ParsedScript parsed = app::parse_input_script(text.str());
    EXPECT_FALSE(parsed.error) << file;
    return app::ScriptPlayer(std::move(parsed.events));
}

// The clips are not made ahead here: a scene makes its own when it loads.
TEST(SteadyFrames, WholeScriptedGamesAllocateNothingAfterTheirFirstTenSeconds) {
    for (const WholeGame& g : kWholeGames) {
        SCOPED_TRACE(g.scene);
        QuietWorld quiet;
        wstest::HeadlessWorld& hw = quiet.hw;
        ASSERT_TRUE(hw.load(g.scene));
        app::ScriptPlayer script = bench_script(g.script);
        const app::ScriptHooks hooks = app::make_script_hooks(hw.world());
        ws::World& world = hw.world();
        const float dt = hw.options().dt;
        std::vector<std::string> allocating;
        int counted = 0;
        bool loaded_last = false;
        while (world.time().unscaled_time + 1e-9 < g.seconds) {
            const double next_clock = world.time().unscaled_time + dt;
            script.apply_due(next_clock, world, hooks);
            const std::string scene_before = world.scene_name();
            const long long commits_before = RecordsBank::commits();
            const wstest::AllocCounter counter;
            world.step(dt);
            const uint64_t n = counter.allocations();
            ws::Log::clear_captured();
            const bool starting = loaded_last;
            loaded_last = world.scene_name() != scene_before;
            if (next_clock <= kGameSettles || loaded_last || starting) continue;
            // A frame that commits the day's record to the store (play that
            // stops under a card, a finished game) is a disk sync, as a scene
            // load is.
            if (RecordsBank::commits() != commits_before) continue;
            ++counted;
            if (n > 0) {
                allocating.push_back("at " + std::to_string(next_clock) + " s: " + std::to_string(n));
            }
        }
        EXPECT_EQ(world.scene_name(), g.scene) << "the script left the scene";
        EXPECT_GT(counted, 0);
        std::string all;
        for (const std::string& a : allocating) all += a + "; ";
        EXPECT_TRUE(allocating.empty()) << allocating.size() << " of " << counted << " frames allocated: " << all;
    }
}

} // namespace
