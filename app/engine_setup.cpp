/*
 * Assembles the world from its engine systems and ties it to the preference store and the sound
 * device. A caller gets a headless world first; the recording of sounds and the audio backend are
 * then adjusted on that same world by the later calls. Storage is separate: opening it makes one
 * store current for the process, and the key map callback given to the input system looks that
 * store up whenever it runs, so it follows whichever store is current then.
 */
#include "app/engine_setup.h"

#include <filesystem>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/animation/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_navigation.h"
#include "engine/render/effect_pool.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "src/platform/GestureService.h"
#include "src/shell/Controls.h"
#include "src/scenes/scene_list.h"

namespace app {

namespace {
constexpr const char* kPrefsFile = "prefs.sqlite3";
} // namespace

// The caller owns the returned world. Systems are configured from the options as they are added,
// and the scenes are registered but not loaded, so the caller still has to load one.
std::unique_ptr<ws::World> make_headless_world(const RunOptions& options) {
    auto world = std::make_unique<ws::World>(options.seed);
    ws::Input& input = world->add_system<ws::Input>();
    input.set_screen_size(options.width, options.height);
    input.set_viewer_active(options.viewer);
    input.set_platform(options.platform);
    // Each scene plays the keys and buttons the player chose for it.
    input.set_key_map_source([](ws::KeyMap& map) { controls::fill_key_map(map, ws::Preferences::current()); });
    std::string watch_error;
    if (!platform::add_gesture_service(*world, options.watch, watch_error)) {
        // The program checks --watch before it builds a world; this is a
        // caller that did not.
        ws::Log::error("watch: " + watch_error);
        // A refused choice is logged and replaced by "off", so the caller still gets a world,
        // without the gesture source it asked for.
        platform::add_gesture_service(*world, "off", watch_error);
    }
    world->add_system<ws::PhysicsWorld>();
    world->add_system<ws::Trigger2DSystem>();
    world->add_system<ws::AnimatorSystem>();
    // Without an argument the audio system keeps its own backend, the one keep_no_test_records
    // reaches through recording().
    if (options.record_sounds) {
        world->add_system<ws::AudioSystem>();
    } else {
        world->add_system<ws::AudioSystem>(std::make_unique<ws::SilentAudioBackend>());
    }
    world->add_system<ws::CanvasSystem>();
    world->add_system<ws::EventSystem>().set_gaze_enabled(options.viewer);
    world->add_system<ws::UiNavigation>();
    world->add_system<ws::EffectPool>();
    // Last: draws what the frame left (a window run swaps in its renderer).
    world->add_system<ws::RenderSystem>(std::make_unique<ws::NullRenderer>());
    scenes::register_all(*world);
    // Sounds are made when first played; this makes them ahead, when idle.
    ws::make_synth_clips_in_background();
    return world;
}

// Both lookups may give null: a world without an audio system, or one whose backend does not
// record, needs no change.
void keep_no_test_records(ws::World& world) {
    ws::Log::set_capture(false);
    if (ws::AudioSystem* audio = world.system<ws::AudioSystem>()) {
        if (ws::NullAudioBackend* recording = audio->recording()) recording->set_keep_records(false);
    }
}

std::string open_storage(const RunOptions& options) {
    const std::filesystem::path dir = ws::resolve_data_dir(options.data_dir);
    ws::Preferences::open(dir / kPrefsFile);
    return dir.string();
}

// Sets `problem` only when it returns null. The pointer refers to the current store, which the
// caller does not own.
ws::Preferences* open_storage_for_reading(const RunOptions& options, std::string& problem) {
    const std::filesystem::path dir = ws::choose_data_dir(ws::data_dir_sources(options.data_dir));
    ws::Preferences& prefs = ws::Preferences::open(dir / kPrefsFile, ws::Access::ReadOnly);
    if (prefs.health() == ws::StoreHealth::Unavailable) {
        problem = prefs.problem();
        return nullptr;
    }
    return &prefs;
}

void close_storage() { ws::Preferences::current().close(); }

void use_sound_device(ws::World& world) {
    auto device = std::make_unique<ws::SdlAudioBackend>();
    // Opened before it is handed over, so a failure leaves the world's audio untouched and the
    // unused device is freed on return.
    if (!device->open()) return;
    if (ws::AudioSystem* audio = ws::AudioSystem::of(world)) {
        audio->set_backend(std::move(device));
    } else {
        world.add_system<ws::AudioSystem>(std::move(device));
    }
}

} // namespace app
