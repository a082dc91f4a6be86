// The device mixer: bus gains, the master limiter, pitch and looping, and
// the one-shot variation the audio system gives every hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"

namespace {

// Fills a clip with one repeated sample, so the expected output is a plain product of sample,
// volume and gain, whichever frame is read.
std::shared_ptr<const ws::AudioClip> constant(const char* name, float value, size_t frames) {
    return std::make_shared<ws::AudioClip>(name, std::vector<float>(frames, value));
}

// Loop and pitch keep the defaults of VoiceStart; a test that needs others sets them on the
// returned value before starting it.
ws::VoiceStart voice(ws::VoiceId id, std::shared_ptr<const ws::AudioClip> clip, float volume = 1.0f) {
    ws::VoiceStart v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    return v;
}

// The buffer holds two floats per frame, left and right interleaved, so 1000 frames fill indices 0
// to 1999. Mixing moves the voices on, and a second call continues where the first ended.
std::vector<float> mix(ws::Mixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
}

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

TEST(Mixer, AQuietVoiceIsHeardAtItsBusGainAndAPileOfLoudOnesNeverPassesTheCeiling) {
    ws::Mixer mixer;
    const float effects = ws::Mixer::kBusGains[static_cast<size_t>(ws::AudioBus::Effects)];
    ASSERT_TRUE(mixer.start(voice(1, constant("Hit", 0.5f, 4000), 0.5f)));
    const std::vector<float> quiet = mix(mixer, 1000);
    // Sample 0.5 times volume 0.5 gives 0.25, then the bus gain applies.
    EXPECT_NEAR(quiet[0], 0.25f * effects, 1e-5f);
    EXPECT_NEAR(quiet[1], quiet[0], 1e-7f) << "both sides alike";
    EXPECT_NEAR(quiet[1999], 0.25f * effects, 1e-5f) << "the limiter leaves a quiet mix alone";

    // Forty full-scale hits at once, and a music loop under them.
    for (ws::VoiceId id = 10; id < 50; ++id) mixer.start(voice(id, constant("PinHit", 1.0f, 8000)));
    mixer.start(voice(60, constant("MusicSports", -1.0f, 100)));
    // As long as the hits themselves, so the pile sounds through the whole buffer while the peak
    // is taken.
    const std::vector<float> loud = mix(mixer, 8000);
    EXPECT_LE(peak(loud), ws::Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak(loud), 0.8f * ws::Mixer::kCeiling) << "limited, not silenced";
    std::vector<int16_t> ints(2000);
    mixer.mix_int16(ints.data(), 1000);
    for (int16_t s : ints) EXPECT_LT(std::abs(static_cast<int>(s)), 32767);
}

TEST(Mixer, TheLimiterLetsTheGainBackAfterABurst) {
    ws::Mixer mixer;
    for (ws::VoiceId id = 1; id <= 20; ++id) mixer.start(voice(id, constant("Hit", 1.0f, 441)));
    // Must outlast the burst and the six release times mixed below, or the last sample would be
    // silence instead of the recovered level.
    mixer.start(voice(30, constant("Hum", 0.2f, 44100 * 2)));
    // Uses up exactly the 441 frames of the burst. The output is dropped; the call only leaves the
    // limiter turned down for the next one.
    mix(mixer, 441);
    const std::vector<float> after = mix(mixer, static_cast<size_t>(44100 * ws::Mixer::kReleaseSeconds * 6));
    const float effects = ws::Mixer::kBusGains[static_cast<size_t>(ws::AudioBus::Effects)];
    EXPECT_NEAR(after.back(), 0.2f * effects, 1e-3f);
    EXPECT_LT(after[0], after.back()) << "ducked just after the burst";
}

TEST(Mixer, PitchLoopsPausesAndStops) {
    ws::Mixer mixer;
    ws::VoiceStart fast = voice(1, constant("Hit", 0.5f, 1000));
    // At double pitch the 1000 source frames are used up after 500 output frames, inside the 600
    // mixed below. At normal pitch the hit would still count as sounding.
    fast.pitch = 2.0f;
    mixer.start(fast);
    ws::VoiceStart looped = voice(2, constant("MusicMenu", 0.5f, 100));
    looped.loop = true;
    mixer.start(looped);
    mix(mixer, 600);
    EXPECT_EQ(mixer.sounding(), 1) << "twice the speed: played out in half the frames";
    mixer.set_paused(2, true);
    // Exactly zero can be asked for, because the hit has ended and the paused loop is the only
    // voice left.
    EXPECT_EQ(peak(mix(mixer, 100)), 0.0f);
    mixer.set_paused(2, false);
    EXPECT_GT(peak(mix(mixer, 100)), 0.0f) << "the loop goes on";
    mixer.set_master(0.0f);
    EXPECT_EQ(peak(mix(mixer, 100)), 0.0f);
    mixer.set_master(1.0f);
    mixer.stop(2);
    mixer.release_finished();
    // The mixer has to be empty here, since the fill below expects to get all kMaxVoices slots.
    EXPECT_EQ(mixer.sounding(), 0);
    // Every slot taken: the next voice is dropped, not an overwrite.
    for (ws::VoiceId id = 10; id < 10 + ws::Mixer::kMaxVoices; ++id) ASSERT_TRUE(mixer.start(voice(id, constant("Hit", 0.1f, 10))));
    // Nothing was mixed since the fill, so even these ten-frame hits still hold their slots.
    EXPECT_FALSE(mixer.start(voice(999, constant("Hit", 0.1f, 10))));
}

// Repeated hits vary a little, the same way in every run of the same seed.
TEST(Mixer, OneShotsVaryWithinTheirBoundsAndReplayTheSame) {
    // Plays the same sounds in a new world with the given seed and returns the pitches of the
    // one-shots in playing order.
    auto pitches = [](uint64_t seed) {
        ws::World world(seed);
        world.add_system<ws::AudioSystem>();
        world.scenes().add("Court", [](ws::World&) {});
        EXPECT_TRUE(world.load_scene_now("Court"));
        ws::AudioSource& s = world.create_object("Racket").add_component<ws::AudioSource>();
        // Silence will do, as the checks read the recorded plays and not any samples.
        const auto hit = ws::AudioClip::silence("Hit", 0.1f);
        s.clip = hit;
        s.play(); // a source's own clip plays as made
        for (int i = 0; i < 8; ++i) s.play_one_shot(hit);
        std::vector<float> out;
        for (const ws::AudioPlayRecord& r : ws::AudioSystem::of(world)->recording()->plays()) {
            if (!r.one_shot) {
                // The source's own play is checked for exact ones and then skipped, so the result
                // holds just the eight one-shots.
                EXPECT_EQ(r.pitch, 1.0f);
                EXPECT_EQ(r.variation, 1.0f);
                continue;
            }
            // Pitch may stray to either side of 1, while the gain variation only goes down from 1,
            // so a hit is never made louder than asked.
            EXPECT_LE(std::fabs(r.pitch - 1.0f), ws::AudioSystem::kPitchJitter);
            EXPECT_GE(r.variation, 1.0f - ws::AudioSystem::kGainJitter);
            EXPECT_LE(r.variation, 1.0f);
            out.push_back(r.pitch);
        }
        return out;
    };
    const std::vector<float> a = pitches(7);
    EXPECT_EQ(a, pitches(7));
    EXPECT_NE(a, pitches(8));
    // Reaching the end means no two neighbours were equal.
    EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end()) << "no two hits in a row alike";
}

} // namespace
