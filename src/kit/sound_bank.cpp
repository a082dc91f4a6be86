/*
 * Gives the engine's synthesised clips the names the game asks for, and starts looping background
 * sounds. register_sound_bank sets up the engine's clips in a world, then walks a constant table
 * and adds one alias per row. add_ambience does not use that table: it takes the engine's own clip
 * name, fetches the clip from the synth cache and returns a source that is already playing. Both
 * report an unknown name in the log and carry on without throwing.
 */
#include "src/kit/sound_bank.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kit {

namespace {

// One row of the table: the name looked up by the game, then the engine clip that answers it.
// {"Golf_Putt", "Putt"} makes the first name play the second clip.
struct SoundAlias {
    const char* game_name;
    const char* synth_name;
};

// Several game sounds share one synthesised clip.
constexpr SoundAlias kSounds[] = {
    {"SFXBtnClick", "Click"},      {"Btn_Click", "Click"},         {"SFXRolOver", "Rollover"},
    {"RolOver", "Rollover"},       {"LogoSong", "Jingle"},         {"BGM_Main", "MusicMenu"},
    {"BGM", "MusicMenu"},          {"BGM_Graph", "MusicCalm"},     {"BGM_Option", "MusicCalm"},
    {"BGM_Running", "MusicRunning"}, {"BGM_Tennis", "MusicSports"}, {"BGM_Bowling", "MusicSports"},
    {"BGM_Baseball", "MusicSports"}, {"BGM_Boxing", "MusicSports"}, {"BGM_Golf", "MusicSports"},
    {"Tennis_BallBounce", "Bounce"}, {"Tennis_Hit01", "Hit"},       {"Tennis_Swing", "Swing"},
    {"Tennis_step", "Step"},       {"Tennis_Scuffs", "Step"},       {"Tennis_Cheer", "Cheer"},      {"Baseball_Swing", "Swing"},
    {"Bowling_Step", "Step"},      {"Baseball_Pitch", "Whoosh"},   {"Baseball_Hit", "BatCrack"},
    {"Baseball_Glove", "Glove"},   {"Baseball_Strike", "Whistle"}, {"Baseball_Cheering", "Cheer"},
    {"Baseball_Start", "Go"},
    {"Clap", "Clap"},              {"Golf_Clap", "Clap"},          {"SFX_Boxing_Bell", "Bell"},
    {"SFX_Boxing_Punch", "Punch"}, {"Bowing_PinHit", "PinHit"},    {"Bowling_PinHit", "PinHit"},
    {"SFX_Boxing_LStraight", "Punch"}, {"SFX_Boxing_RStraight", "Punch"}, {"SFX_Boxing_LHook", "Glove"},
    {"SFX_Boxing_RHook", "Glove"}, {"SFX_Boxing_UpperCut", "Hit"}, {"SFX_Boxing_Start", "Go"},
    {"Bowling_Pin5", "PinsCrash"}, {"Bowling_Strike", "Strike"},   {"Bowing_Rolling", "BallRoll"},
    {"DisPoint", "Lose"},          {"Golf_Drive", "GolfHit"},      {"Golf_ChipShot", "GolfHit"},
    {"Golf_Putt", "Putt"},         {"Golf_HoleCup", "Cup"},        {"Golf_Bounce", "Bounce"},
    {"Golf_Water", "Splash"},      {"coinCatch", "Coin"},          {"CoinCount", "CoinCount"},
    {"Wow", "Wow"},                {"Oops", "Oops"},               {"SpeedWind", "SpeedWind"},
    {"winAudio", "Win"},           {"loseAudio", "Lose"},
    {"Running_Step1", "Step"},     {"Running_Step2", "Step"},      {"Running_Step3", "Step"},
    {"Running_Step4", "Step"},
};

} // namespace

void register_sound_bank(ws::World& world) {
    // The engine's clips come first, because the alias rows below refer to them by name.
    ws::register_synth_clips(world);
    for (const SoundAlias& s : kSounds) {
        // A row whose clip is missing costs one error line; the loop goes on, so the other names
        // still work.
        if (!ws::register_synth_clip_alias(world.resources(), s.game_name, s.synth_name)) {
            ws::Log::error(std::string("sound bank: no synthesised clip \"") + s.synth_name + "\" for " + s.game_name);
        }
    }
}

ws::AudioSource* add_ambience(ws::World& world, std::string_view clip, float volume) {
    const std::shared_ptr<ws::AudioClip> loop = ws::cached_synth_clip(std::string(clip));
    // Leaving before the object is created means a wrong name adds no silent "Ambience" object to
    // the scene.
    if (!loop) {
        ws::Log::error("sound bank: no ambience \"" + std::string(clip) + "\"");
        return nullptr;
    }
    loop->samples();
    ws::AudioSource& source = world.create_object(kAmbienceObject).add_component<ws::AudioSource>();
    source.clip = loop;
    source.loop = true;
    source.volume = volume;
    source.play_on_awake = true; // again whenever the object comes back
    source.play();
    // The component belongs to the object just created, so the caller must not delete it.
    return &source;
}

} // namespace kit
