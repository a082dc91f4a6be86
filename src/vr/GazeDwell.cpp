#include "src/vr/GazeDwell.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "src/platform/SceneTransition.h"
#include "src/platform/SceneNames.h"

namespace vr {

void DwellButton::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    selection_.Hover_MB = false;
}

void DwellButton::on_pointer_enter(const ws::PointerEvent& e) {
    // Only the gaze fills a bar: a mouse resting on a card waits for its
    // click. A card that came under a still gaze (the menu opened or slid
    // back there) waits for the gaze to come to it.
    if (e.source != ws::PointerSource::Gaze || !e.moved) return;
    if (Naudio && SFXRolOver) Naudio->play_one_shot(SFXRolOver);
    selection_.ShotSN = ShotN;
    selection_.Hover_MB = true;
}

void DwellButton::on_pointer_exit(const ws::PointerEvent& e) {
    if (e.source == ws::PointerSource::Gaze) selection_.Hover_MB = false;
}

void DwellBars::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    for (ws::Image* bar : BtnBar) {
        if (bar) bar->set_fill_amount(0.0f);
    }
}

void DwellBars::update() {
    // The index goes straight into the arrays below, so a ShotN of 7 is held to 5.
    const int selected = std::clamp<int>(selection_.ShotSN, 0, kSports - 1);
    if (ws::Image* bar = BtnBar[static_cast<size_t>(selected)]) {
        // The bar itself stores the progress: with waitTime 2 and a 0.1 s frame it grows by 0.05,
        // so it fills in about 20 frames. A waitTime of 0 fills it at once.
        const float was = bar->fill_amount();
        const float fill = selection_.Hover_MB && waitTime > 0.0f
                               ? std::min(1.0f, was + world().time().delta_time / waitTime)
                               : (selection_.Hover_MB ? 1.0f : 0.0f);
        bar->set_fill_amount(fill);
        if (ws::EventSystem* events = ws::EventSystem::of(world()); events && selection_.Hover_MB) {
            events->set_gaze_progress(fill);
        }
        // A bar below full arms the click again.
        if (fill < 1.0f) {
            fired_ = false;
        } else if (!fired_) {
            // Once per fill: the bar stays full while the gaze stays.
            fired_ = true;
            if (Naudio && SFXBtnClick) Naudio->play_one_shot(SFXBtnClick);
            if (loads_scene_) {
                platform::SceneTransition::load(world(), scene_names::kSportsByIndex[static_cast<size_t>(selected)]);
            }
        }
    }
    for (int i = 0; i < kSports; ++i) {
        if (ws::GameObject* shot = Shot[static_cast<size_t>(i)]) shot->set_active(i == selected);
    }
}

} // namespace vr
