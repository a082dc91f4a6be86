// The SDL_mixer backend on SDL's dummy device (which plays in real time
// into nothing) and with no device at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"

namespace {

std::shared_ptr<const ws::AudioClip> tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * ws::AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    return std::make_shared<ws::AudioClip>(name, std::move(s));
}

ws::VoiceStart voice(ws::VoiceId id, std::shared_ptr<const ws::AudioClip> clip, bool loop) {
    ws::VoiceStart v;
    v.id = id;
    v.clip = std::move(clip);
    v.loop = loop;
    v.volume = 0.8f;
    return v;
}

TEST(SdlAudioBackend, LoopsMusicPlaysShotsOutAndStopsVoices) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ws::SdlAudioBackend backend;
    ASSERT_TRUE(backend.open());
    backend.play_voice(voice(1, tone("Music", 0.05f), true));
    backend.play_voice(voice(2, tone("Click", 0.05f), false));
    EXPECT_EQ(backend.playing_voices(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The short click has played out; the equally short music loops on.
    EXPECT_EQ(backend.playing_voices(), 1);
    backend.set_voice_paused(1, true);
    backend.set_voice_volume(1, 0.2f);
    backend.set_voice_paused(1, false);
    backend.stop_voice(1);
    backend.stop_voice(99); // unknown ids are ignored
    EXPECT_EQ(backend.playing_voices(), 0);
    // Many at once: channels are added, nothing is dropped.
    for (ws::VoiceId id = 10; id < 80; ++id) backend.play_voice(voice(id, tone("Hit", 1.0f), false));
    EXPECT_EQ(backend.playing_voices(), 70);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioBackend, WithoutADeviceTheGameGoesOnSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ws::Log::clear_captured();
    ws::SdlAudioBackend backend;
    EXPECT_FALSE(backend.open());
    EXPECT_FALSE(backend.is_open());
    backend.play_voice(voice(1, tone("Music", 0.1f), true));
    backend.set_voice_volume(1, 0.5f);
    backend.stop_voice(1);
    EXPECT_EQ(backend.playing_voices(), 0);
    EXPECT_EQ(ws::Log::count("No audio device"), 1u);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
