#pragma once
// The game's sound bank, made from tones, noise bursts and envelopes, so
// there are no sound files to ship. A clip's samples are synthesised the
// first time it is played or measured (AudioClip's maker), so start-up
// makes only what the first screen plays. Every clip is short,
// mono at 44100 Hz and the same on every run.
//
// Names: effects "Click", "Rollover", "Bounce", "Hit", "Swing", "Whoosh",
// "Step", "Cheer", "Clap", "Whistle", "Bell", "Jingle", "Coin", "CoinCount",
// "Punch", "Glove", "BatCrack", "PinHit", "PinsCrash", "Strike", "BallRoll",
// "GolfHit", "Putt", "Cup", "Splash", "Beep", "Go", "Win", "Lose", "Wow",
// "Oops", "SpeedWind"; ambience loops "AmbienceCrowd", "AmbienceAlley",
// "AmbienceBirds" (a venue's murmur, hum or birdsong); music loops "MusicMenu", "MusicSports",
// "MusicRunning", "MusicCalm" (3 to 6 s of whole beats, made to be looped).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class AudioClip;
class Resources;
class World;

// Every name synth_clip knows, effects first, then ambience, then music.
const std::vector<std::string>& synth_clip_names();

// A new clip of that name, its samples made on first use; null (and a
// warning) for a name it does not know.
std::shared_ptr<AudioClip> synth_clip(const std::string& name);

// The same, made once per process and shared afterwards (clips never change).
std::shared_ptr<AudioClip> cached_synth_clip(const std::string& name);

// Starts (once per process) making every clip's samples on a thread at idle
// priority, so a first play later finds its clip made instead of making it
// in the middle of a frame. Start-up does not wait for it.
void make_synth_clips_in_background();

// Registers every clip as "Audio/<name>" in the resources.
inline constexpr std::string_view kSynthClipFolder = "Audio/";
void register_synth_clips(Resources& resources);
void register_synth_clips(World& world);
// Registers the clip `name` also under "Audio/<alias>", for scenes that know
// a clip by their own name. False when `name` is unknown.
bool register_synth_clip_alias(Resources& resources, const std::string& alias, const std::string& name);

} // namespace ws
