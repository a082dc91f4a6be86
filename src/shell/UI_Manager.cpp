/*
 * Turns button presses and named messages into scene loads. awake binds the handler names, start
 * resets the stored level and plays the music, and update copies the advertisement counters to
 * their labels. Handlers that open a scene end in one of two helpers: transition, which also
 * clicks, or load, which is silent. The counters are references into the launch state, so a count
 * raised in one scene shows in the next.
 */
#include "src/shell/UI_Manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "src/platform/SceneNames.h"
#include "src/platform/SceneTransition.h"

void UI_Manager::awake() {
    // Handlers by name, for messages, delayed calls and input scripts.
    const std::pair<const char*, void (UI_Manager::*)()> handlers[] = {
        {"Btn_Running", &UI_Manager::Btn_Running},     {"Btn_Running_Result", &UI_Manager::Btn_Running_Result},
        {"Btn_Tennis", &UI_Manager::Btn_Tennis},       {"Btn_Boxing", &UI_Manager::Btn_Boxing},
        {"Btn_Baseball", &UI_Manager::Btn_Baseball},   {"Btn_Bowling", &UI_Manager::Btn_Bowling},
        {"Btn_Golf", &UI_Manager::Btn_Golf},           {"Btn_Record", &UI_Manager::Btn_Record},
        {"Btn_Option", &UI_Manager::Btn_Option},       {"Quit", &UI_Manager::Quit},
        {"Main_Menu", &UI_Manager::Main_Menu},         {"Main_Title", &UI_Manager::Main_Title},
        {"Running_Result", &UI_Manager::Running_Result}, {"Tennis_Result", &UI_Manager::Tennis_Result},
        {"OnPointer", &UI_Manager::OnPointer},         {"AddCount", &UI_Manager::AddCount},
        {"AddRewardCount", &UI_Manager::AddRewardCount},
    };
    for (const auto& [name, method] : handlers) {
        // m holds a copy of the member pointer, since the handlers array is gone once awake
        // returns.
        register_method(name, [this, m = method] { (this->*m)(); });
    }
}

void UI_Manager::start() {
    // Every visit of a scene with a UI_Manager starts tennis again at level 1.
    ws::Preferences::current().set_int("Level", 1);
    ws::Preferences::current().save();

    Naudio = game_object().get_component<ws::AudioSource>();
    // Needs both a source and a clip; with either missing, the source is left untouched.
    if (Naudio && BGM_Main) {
        Naudio->clip = BGM_Main;
        Naudio->loop = true;
        Naudio->play();
    }
}

void UI_Manager::update() {
    // Both labels are optional. Rewriting them each frame means AddCount and AddRewardCount need
    // not touch the screen.
    if (m_OnCountPlay) m_OnCountPlay->text = ws::to_text(AdPlayCount);
    if (m_OnCountRewarded) m_OnCountRewarded->text = ws::to_text(AdRewardedCount);
}

void UI_Manager::click() {
    // A missing source or sound only drops the click; the calling handler goes on.
    if (Naudio && SFXBtnClick) Naudio->play_one_shot(SFXBtnClick);
}

void UI_Manager::transition(const std::string& scene) {
    click();
    platform::SceneTransition::load(world(), scene);
}

void UI_Manager::load(const std::string& scene) { world().load_scene(scene); }

void UI_Manager::Btn_Running() { transition(scene_names::kRunning); }
// Running_Result opens the same scene, but directly and without the click.
void UI_Manager::Btn_Running_Result() { transition(scene_names::kRunningResult); }
void UI_Manager::Btn_Tennis() { transition(scene_names::kTennis); }
void UI_Manager::Btn_Boxing() { transition(scene_names::kBoxing); }
void UI_Manager::Btn_Baseball() { transition(scene_names::kBaseball); }
void UI_Manager::Btn_Bowling() { transition(scene_names::kBowling); }
void UI_Manager::Btn_Golf() { transition(scene_names::kGolf); }

void UI_Manager::Btn_Record() {
    // Clicks here because load, unlike transition, plays no sound.
    click();
    load(scene_names::kRecord);
}

void UI_Manager::Btn_Option() {
    click();
    load(scene_names::kHomeOption);
}

void UI_Manager::Quit() {
    // The click starts but the program does not wait for it.
    click();
    world().quit();
}

// TitleStart calls this too, for its keys; no click is played on either path.
void UI_Manager::Main_Menu() { load(scene_names::kHomeMenu); }
// Uses a different name constant from the kTitle that the logo timer loads.
void UI_Manager::Main_Title() { load(scene_names::kTitleAlias); }
void UI_Manager::Running_Result() { load(scene_names::kRunningResult); }
void UI_Manager::Tennis_Result() { load(scene_names::kTennisResult); }

void UI_Manager::OnPointer() { ws::Log::debug("Pointer over!"); }
