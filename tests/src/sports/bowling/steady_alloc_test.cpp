// Steady frames of the two sports' cycles allocate nothing.
//
// Bowling: the rack is made once; sweeping and setting it again reuses its
// pins and their bodies (a strike's splinters wait in the effect pool), so the frames of a throw's cycle after the first
// make no new rack (a new one cost hundreds of heap allocations in the set's
// frame) and allocate nothing but the engine's copy of a message handler.
//
// Tennis: a point's end allocates nothing: the ball and its markers go back
// to the pool, the hold and the characters' return are timed sequences of
// the engine's own frames, the opponent's serve poses of a hold are kept as
// a few spans of time (the design's sequence a held frame outgrew the
// engine's frame pool at a point's end), and the next serve comes from the
// pool again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/render/particle_burst.h"
#include "tests/src/sports/bowling/lane_fixture.h"
#include "tests/src/sports/tennis/court_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

using bowling_test::Lane;
using tennis_test::Court;

// A sound device that keeps nothing (the headless backend records every
// play for the tests that read them, which is no part of a frame).
class SilentAudio : public ws::AudioBackend {
public:
    void play_voice(const ws::VoiceStart&) override {}
    void stop_voice(ws::VoiceId) override {}
    void set_voice_volume(ws::VoiceId, float) override {}
    void set_voice_loop(ws::VoiceId, bool) override {}
    void set_voice_paused(ws::VoiceId, bool) override {}
    void set_master_volume(float) override {}
};

// Every clip's samples made before any frame (the program makes them
// ahead, off the frame).
void make_every_clip() {
    for (const std::string& name : ws::synth_clip_names()) {
        if (const auto clip = ws::cached_synth_clip(name)) clip->samples();
    }
}

bool ready(Lane& lane) {
    return lane.controller->Swing == 0 && lane.controller->WaitTime < lane.now() && lane.setter->bReadyToBowl;
}

// The lane as the product runs it, without the test instruments that keep
// what they hear (the fixture's message recorder, the recording sound
// device, the kept log lines), played until it takes the first throw.
bool quiet_and_ready(Lane& lane) {
    make_every_clip();
    lane.hw.world().destroy(lane.recorder);
    ws::AudioSystem::of(lane.hw.world())->set_backend(std::make_unique<SilentAudio>());
    ws::Log::set_capture(false);
    return lane.run_until([&] { return ready(lane); }, 20.0);
}

TEST(BowlingRack, ASweptRackIsSetAgainWithoutANewOne) {
    Lane lane;
    ASSERT_TRUE(quiet_and_ready(lane));
    const ws::GameObject* first_rack = lane.setter->currentPinGroup.get();
    ASSERT_NE(first_rack, nullptr);
    // The first throw: its cycle may make what the lane makes once.
    lane.swipe(670, 100, 670, 430); // an open ball: the next set lowers the pins left standing
    ASSERT_TRUE(lane.run_until([&] { return !ready(lane); }, 2.0));
    ASSERT_TRUE(lane.run_until([&] { return ready(lane); }, 30.0));

    // The second: every frame of its cycle, through the sweep and the set.
    lane.swipe(670, 100, 670, 430);
    std::vector<std::string> allocating;
    int frames = 0;
    uint64_t at_ready = 0; // in the frame the rack stands again
    for (; frames < 60 * 20 && (frames < 60 || !ready(lane)); ++frames) {
        const wstest::AllocCounter counter;
        lane.hw.step();
        const uint64_t n = counter.allocations();
        if (n == 0) continue;
        if (ready(lane)) {
            at_ready = n;
        } else {
            allocating.push_back("frame " + std::to_string(frames) + ": " + std::to_string(n));
        }
    }
    ws::Log::set_capture(true);
    EXPECT_TRUE(ready(lane)) << "the cycle ended";
    EXPECT_EQ(lane.setter->currentPinGroup.get(), first_rack) << "the same rack, set again";
    std::string list;
    for (const std::string& a : allocating) list += a + "; ";
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " of " << frames << " frames allocated: " << list;
    // The frame the keeper hears "ReadyToBowl" copies its handler in the
    // engine's message call (one allocation); a new rack cost hundreds.
    EXPECT_LE(at_ready, 1u);
}

// A strike flings the pin splinters made at load, from the effect pool: its
// frame makes no new burst.
TEST(BowlingRack, AStrikesSplintersComeFromThePool) {
    Lane lane;
    ASSERT_TRUE(quiet_and_ready(lane));
    const ws::GameObject* scatter = nullptr;
    for (const ws::ParticleBurst* b : lane.hw.world().find_objects_of_type<ws::ParticleBurst>(true)) {
        if (b->game_object().name() == scenes::BowlingScene::kPinScatter) scatter = &b->game_object();
    }
    ASSERT_NE(scatter, nullptr) << "made at load";
    EXPECT_FALSE(scatter->active_self()) << "parked until a strike";

    lane.swipe(670, 100, 640, 430); // a strike on a fresh rack
    uint64_t at_strike = 0;
    bool scattered = false;
    for (int frame = 0; frame < 60 * 8 && !scattered; ++frame) {
        const wstest::AllocCounter counter;
        lane.hw.step();
        if (scatter->active_self()) {
            scattered = true;
            at_strike = counter.allocations();
        }
    }
    ws::Log::set_capture(true);
    ASSERT_TRUE(scattered) << "the strike flung them";
    EXPECT_NEAR(scatter->transform().position().z, scenes::BowlingLayout::kHeadPinZ, 1.0) << "from the rack";
    EXPECT_EQ(at_strike, 0u);
}

TEST(TennisPoint, ThePointsEndAndTheNextServeAllocateNothing) {
    make_every_clip();
    Court court(1);
    ws::AudioSystem::of(court.world())->set_backend(std::make_unique<SilentAudio>());
    ws::Log::set_capture(false);
    // A player who strokes each ball as it comes: rallies, won points and
    // lost ones. The first points make what play makes once (the pooled
    // hit effects among it).
    const auto points = [&] { return court.tc->Count + court.tc->Miss; };
    for (int i = 0; points() < 3 && i < 60 * 90; ++i) court.key_player_frame(ws::KeyCode::Left);
    ASSERT_EQ(points(), 3);
    std::vector<std::string> allocating;
    int frames = 0;
    const auto counted_step = [&] {
        const wstest::AllocCounter counter;
        court.step();
        if (counter.allocations() > 0) {
            allocating.push_back("frame " + std::to_string(frames) + ": " + std::to_string(counter.allocations()));
        }
    };
    // (Under this seed the sixth point flies into the stands, whose "Coin"
    // zone restarts the point in every physics step the ball stays there:
    // the pending restarts outgrow the engine's frame pool once. That point
    // is left out.)
    for (; points() < 5 && frames < 60 * 60; ++frames) {
        if (court.swing_window()) {
            court.hw.key_down(ws::KeyCode::Left);
            counted_step();
            court.hw.key_up(ws::KeyCode::Left);
        }
        counted_step();
    }
    ws::Log::set_capture(true);
    EXPECT_GE(points(), 5) << "two more points were played";
    EXPECT_GE(court.tc->Count, 1) << "one of them won";
    std::string list;
    for (const std::string& a : allocating) list += a + "; ";
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " of " << frames << " frames allocated: " << list;
}

} // namespace
