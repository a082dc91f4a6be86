/*
 * Starts the wait as a sequence, so start returns at once and frames go on until load_title_later
 * resumes and loads the title.
 */
#include "src/shell/Option_Sound_Logo.h"

#include "engine/core/world.h"
#include "src/platform/SceneNames.h"

void Option_Sound_Logo::start() {
    soundOnOff = true;
    sound_BG_onOff = true;
    Control = world().find_with_tag("control");
    Camera = world().find_with_tag("MainCamera");
    start_sequence(load_title_later());
}

ws::Sequence Option_Sound_Logo::load_title_later() {
    co_await ws::wait(waitTime);
    world().load_scene(scene_names::kTitle);
}
