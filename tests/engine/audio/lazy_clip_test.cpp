// Synthesised clips cost nothing until they are played or measured: a scene
// may hold clips it plays only later, and start-up makes only what the first
// screen plays.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

TEST(LazyClip, SamplesAreMadeOnFirstUseOnlyAndOnce) {
    int made = 0;
    const ws::AudioClip clip("Tone", ws::AudioClip::Maker([&made] {
                                 ++made;
                                 return std::vector<float>(4410, 2.0f); // out of range: kept to 1
                             }));
    EXPECT_FALSE(clip.is_made());
    EXPECT_EQ(made, 0);
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);
    EXPECT_TRUE(clip.is_made());
    EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
    EXPECT_EQ(clip.frame_count(), 4410u);
    EXPECT_EQ(made, 1);
}

TEST(LazyClip, RegisteredSoundBankIsOneSharedClipPerName) {
    ws::Resources resources;
    ws::register_synth_clips(resources);
    const auto music = resources.get<ws::AudioClip>("Audio/MusicSports");
    const auto click = resources.get<ws::AudioClip>("Audio/Click");
    ASSERT_TRUE(music && click);
    EXPECT_GT(click->length(), 0.0f);
    EXPECT_TRUE(click->is_made());
    EXPECT_GT(music->length(), click->length());
    EXPECT_EQ(ws::cached_synth_clip("Click"), click) << "one clip per name and process";
}

// A scene's sounds are made when it loads (off its frames): those it took
// from the resources and those its sources hold. A clip it never took stays
// unmade.
TEST(LazyClip, AScenesClipsAreMadeAtItsLoadAndNoOthers) {
    ws::World world;
    world.add_system<ws::AudioSystem>();
    const auto lazy = [](const char* name) {
        return std::make_shared<ws::AudioClip>(name, ws::AudioClip::Maker([] { return std::vector<float>(441, 0.5f); }));
    };
    const auto taken = lazy("Roll");
    const auto held = lazy("Hum");
    const auto other = lazy("Elsewhere");
    world.resources().add<ws::AudioClip>("Audio/Roll", taken);
    world.resources().add<ws::AudioClip>("Audio/Elsewhere", other);
    std::shared_ptr<ws::AudioClip> kept_by_the_scene;
    world.scenes().add("Lane", [&](ws::World& w) {
        kept_by_the_scene = w.resources().get<ws::AudioClip>("Audio/Roll");
        w.create_object("Speaker").add_component<ws::AudioSource>().clip = held;
    });
    (void)world.resources().get<ws::AudioClip>("Audio/Elsewhere"); // outside a load: not noted
    ASSERT_TRUE(world.load_scene_now("Lane"));
    EXPECT_TRUE(taken->is_made());
    EXPECT_TRUE(held->is_made());
    EXPECT_FALSE(other->is_made());
}

} // namespace
