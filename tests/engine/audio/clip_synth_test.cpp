// The synthesised sound bank: every clip is made, audible, within range,
// the same on every call, and registered under "Audio/<name>".

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

TEST(ClipSynthTest, EveryNamedClipIsShortAudibleAndInRange) {
    ASSERT_GE(ws::synth_clip_names().size(), 30u);
    for (const std::string& name : ws::synth_clip_names()) {
        const auto clip = ws::cached_synth_clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sample_rate(), 44100);
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LE(clip->length(), 6.5f) << name;
        EXPECT_LE(clip->peak(), 1.0f) << name;
        EXPECT_GT(clip->peak(), 0.3f) << name;
        EXPECT_GT(clip->rms(), 0.01f) << name << " is nearly silent";
        const float front = clip->samples().front();
        const float back = clip->samples().back();
        if (name.starts_with("Ambience")) {
            // A venue's loop runs on from its end into its start: the seam
            // jumps no further than one sample to the next anywhere inside.
            float step = 0.0f;
            const std::vector<float>& s = clip->samples();
            for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(std::fabs(back - front), step) << name;
            EXPECT_LT(clip->peak(), 0.6f) << name << " stays under the play";
        } else {
            // Notes fade in and out: no click at either end (or at a loop seam).
            EXPECT_LT(std::fabs(front), 0.05f) << name;
            EXPECT_LT(std::fabs(back), 0.05f) << name;
        }
    }
}

// Two separate calls must give equal samples, so any noise in a sound has to be repeatable. The
// cached form promises more: the last check compares pointers, not contents.
TEST(ClipSynthTest, ClipsAreTheSameOnEveryCallAndDiffer) {
    const auto a = ws::synth_clip("Cheer");
    const auto b = ws::synth_clip("Cheer");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(ws::synth_clip("PinsCrash")->samples(), ws::synth_clip("Strike")->samples());
    EXPECT_EQ(ws::cached_synth_clip("Click"), ws::cached_synth_clip("Click")) << "made once, shared";
}

// The menu loop lasts 8 beats of 60 / 104 s, about 4.615 s. A length off the beat would make the
// rhythm stumble at each repeat.
TEST(ClipSynthTest, MusicLoopsAreWholeBarsAndTheJingleLastsAboutTwoSeconds) {
    // 104 bpm, four chords of two beats.
    EXPECT_NEAR(ws::synth_clip("MusicMenu")->length(), 8.0f * 60.0f / 104.0f, 1e-3f);
    const float jingle = ws::synth_clip("Jingle")->length();
    EXPECT_GT(jingle, 1.5f);
    EXPECT_LT(jingle, 2.5f);
}

TEST(ClipSynthTest, RegistersTheBankAndAliasesInTheResources) {
    ws::Log::set_stderr(false);
    ws::World world;
    ws::register_synth_clips(world);
    for (const std::string& name : ws::synth_clip_names()) {
        EXPECT_TRUE(world.resources().has<ws::AudioClip>("Audio/" + name)) << name;
    }
    // An alias stores the same clip under a second path, so both lookups return one pointer rather
    // than equal copies.
    EXPECT_TRUE(ws::register_synth_clip_alias(world.resources(), "SFXBtnClick", "Click"));
    EXPECT_EQ(world.resources().get<ws::AudioClip>("Audio/SFXBtnClick"),
              world.resources().get<ws::AudioClip>("Audio/Click"));
    // A target that names no sound is refused with false. Asking for it directly returns null, and
    // the log names the missing sound.
    EXPECT_FALSE(ws::register_synth_clip_alias(world.resources(), "X", "Klick"));
    EXPECT_EQ(ws::synth_clip("Klick"), nullptr);
    EXPECT_TRUE(ws::Log::contains("no sound is made under the name \"Klick\""));
    ws::Log::set_stderr(true);
}

} // namespace
