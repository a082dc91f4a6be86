// Synthesised clips cost nothing until they are played or measured: a scene
// may hold clips it plays only later, and start-up makes only what the first
// screen plays.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/resources.h"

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

} // namespace
