/*
 * Drives the toggles of the options screen. Each toggle plays the click, flips a shared flag in
 * UI_Manager or ControlMode, and redraws its label from that flag. Since the flags outlive the
 * screen, start() runs the same show functions to match labels and help panels to earlier choices.
 */
#include "src/shell/Option_Manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/shell/UI_Manager.h"
#include "src/shell/ControlMode.h"
#include "src/platform/SceneNames.h"

namespace {
void write(ws::Text* label, const char* text, ws::Color color) {
    if (!label) return;
    label->text = text;
    label->color = color;
}

void show(ws::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}
} // namespace

// The strings are the names the handlers are registered under, so renaming a method does not
// rename its handler.
void Option_Manager::awake() {
    register_method("Btn_Sound", [this] { Btn_Sound(); });
    register_method("Btn_Control", [this] { Btn_Control(); });
    register_method("Btn_Test", [this] { Btn_Test(); });
    register_method("Btn_VR", [this] { Btn_VR(); });
    register_method("Main_Menu", [this] { Main_Menu(); });
}

void Option_Manager::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Main) {
        Naudio->clip = BGM_Main;
        Naudio->loop = true;
        Naudio->play();
    }
    // Set before the show functions below, which paint the labels with these colours; values given
    // to the fields earlier are overwritten.
    ColorOFF = ws::Color(0.0f, 0.6f, 0.3f, 1.0f);
    ColorON = ws::Color(0.0f, 0.2f, 1.0f, 1.0f);
    show_sound();
    show_control();
    show_test();
    show_help();
}

void Option_Manager::update() {
    const ws::Input* input = world().system<ws::Input>();
    if (input && input->back_key_live() && input->get_key(ws::KeyCode::Escape)) world().load_scene(scene_names::kHomeMenu);
}

void Option_Manager::click() {
    if (Naudio && SFXBtnClick) Naudio->play_one_shot(SFXBtnClick);
}

void Option_Manager::show_sound() {
    // The flag is inverted: true means muted, so it pairs with "Sound OFF" here and with volume 0
    // in Btn_Sound().
    if (UI_Manager::Sound_bool) {
        write(Sound, "Sound OFF", ColorOFF);
    } else {
        write(Sound, "Sound ON", ColorON);
    }
}

void Option_Manager::show_control() {
    if (ControlMode::WatchC) {
        write(Control, "Control Watch", ColorON);
    } else {
        write(Control, "Control Touch", ColorOFF);
    }
}

void Option_Manager::show_test() {
    if (UI_Manager::Test_bool) {
        write(Test, "Test ON", ColorON);
    } else {
        write(Test, "Test OFF", ColorOFF);
    }
}

// Menu1 and Menu3 appear together for touch, Menu2 alone for watch. Btn_Control() must call this
// after flipping the flag, or the panels would keep the old mode.
void Option_Manager::show_help() {
    const bool watch = ControlMode::WatchC;
    show(Menu1, !watch);
    show(Menu2, watch);
    show(Menu3, !watch);
    if (txtTitle) txtTitle->text = watch ? kWatchTitle : kTouchTitle;
}

void Option_Manager::Btn_Sound() {
    click();
    UI_Manager::Sound_bool = !UI_Manager::Sound_bool;
    show_sound();
    ws::AudioListener::set_volume(UI_Manager::Sound_bool ? 0.0f : 1.0f);
}

void Option_Manager::Btn_Control() {
    click();
    ControlMode::WatchC = !ControlMode::WatchC;
    show_control();
    show_help();
}

void Option_Manager::Btn_Test() {
    click();
    UI_Manager::Test_bool = !UI_Manager::Test_bool;
    // The statistics and frame rate flags are overwritten, not flipped, so all three agree after a
    // press even if they differed before.
    UI_Manager::Stat_bool = UI_Manager::Test_bool;
    UI_Manager::FPS_bool = UI_Manager::Test_bool;
    show_test();
    show(TxtStat, UI_Manager::Test_bool);
    show(TxtFps, UI_Manager::Test_bool);
}

// Has no setting behind it: a press only plays the click.
void Option_Manager::Btn_VR() { click(); }

void Option_Manager::Main_Menu() { world().load_scene(scene_names::kHomeMenu); }
