#include "src/scenes/scene_groups.h"

#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/world.h"
#include "src/scenes/records_scene.h"

namespace scenes {

void register_records_scenes(ws::World& world) {
    // The screen's sounds from the synthesised bank, under the names its
    // scene data uses (another group may have named them first).
    ws::Resources& r = world.resources();
    for (const auto& [alias, name] : {std::pair{"BGM_Graph", "MusicCalm"}, std::pair{"RolOver", "Rollover"},
                                      std::pair{"Btn_Click", "Click"}}) {
        if (!r.has<ws::AudioClip>(std::string("Audio/") + alias)) ws::register_synth_clip_alias(r, alias, name);
    }
    register_records_assets(world);
    world.scenes().add("02_Record", build_records_scene);
}

} // namespace scenes
