#pragma once
// The game's sound names, each mapped onto a synthesised clip of the engine,
// registered under "Audio/<game name>" beside the engine's own names.

#include <string_view>

namespace ws {
class AudioSource;
class World;
} // namespace ws

namespace kit {

void register_sound_bank(ws::World& world);

// A venue's sound under its play, looping from the scene's start: the
// crowd's murmur (court, ring, ballpark), the alley's hum, birdsong on the
// course and the track. Made at scene load (the clip's samples too), so no
// frame synthesises it.
inline constexpr std::string_view kAmbienceCrowd = "AmbienceCrowd";
inline constexpr std::string_view kAmbienceAlley = "AmbienceAlley";
inline constexpr std::string_view kAmbienceBirds = "AmbienceBirds";
inline constexpr const char* kAmbienceObject = "Ambience";
inline constexpr float kAmbienceVolume = 0.6f;
// Null (and an error line) for a clip name the bank does not make.
ws::AudioSource* add_ambience(ws::World& world, std::string_view clip, float volume = kAmbienceVolume);

} // namespace kit
