// The run's moments allocate nothing once the run has started: a coin with
// its sparkle, footsteps with their dust, a hit with the blink and the
// recovery, a pickup and its boost's end, a segment passed. Each run is a
// new runner, so nothing may wait for a first time to make room.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "tests/src/sports/running/run_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

using running_test::RunScene;

TEST(RunFrames, TheRunsMomentsAllocateNothing) {
    // As the program runs headless: a sound device that keeps nothing, no
    // log lines kept.
    ws::Log::set_capture(false);
    {
        RunScene run;
        ws::AudioSystem::of(run.hw.world())->set_backend(std::make_unique<ws::SilentAudioBackend>());
        run.clear_track();
        run.start();
        run.run_for(1.0); // the first steps and their dust
        std::uint64_t allocations = 0;
        const auto counted = [&](auto&& what) {
            const wstest::AllocCounter count;
            what();
            allocations += count.allocations();
        };
        counted([&] { run.touch(scenes::kCoinTag); });
        counted([&] { run.run_for(0.5); });
        counted([&] { run.touch(scenes::kObstacleTag); });
        ASSERT_TRUE(run.runner->invincible);
        counted([&] { run.run_for(3.5); }); // the recovery, the blink to its end
        ASSERT_FALSE(run.runner->invincible);
        ASSERT_TRUE(run.runner->canMove);
        counted([&] { run.touch(scenes::kSpeedTag); });
        counted([&] { run.run_for(3.5); }); // the boost's end
        counted([&] { run.tracks[0]->on_trigger_enter(*run.runner->boxCollider); });
        counted([&] { run.run_for(0.5); });
        EXPECT_EQ(allocations, 0u);
    }
    ws::Log::set_capture(true);
}

} // namespace
