#pragma once
// Option_Manager: the options screen. It switches sound, control mode and
// test mode (flags of UI_Manager and Watch_Controller that last for the
// whole run), writes the toggle labels in their colours, and shows the help
// panels of the chosen control mode. Nothing here is saved.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class AudioClip;
class AudioSource;
class Text;
} // namespace ws

class Option_Manager : public ws::Behaviour {
public:
    static constexpr const char* kTouchTitle = "How to Play and hints";
    static constexpr const char* kWatchTitle = "How to Set Up\nthe Smart Watch Controller";

    std::string_view type_name() const override { return "Option_Manager"; }

    ws::Text* Sound = nullptr;
    ws::Text* VR = nullptr; // declared by the screen, never written
    ws::Text* Control = nullptr;
    ws::Text* Test = nullptr;
    ws::Text* txtTitle = nullptr;
    std::vector<ws::GameObject*> button;
    ws::GameObject* TxtStat = nullptr;
    ws::GameObject* TxtFps = nullptr;
    std::shared_ptr<const ws::AudioClip> BGM_Main;
    std::shared_ptr<const ws::AudioClip> SFXBtnClick;
    ws::GameObject* Menu1 = nullptr; // touch help
    ws::GameObject* Menu2 = nullptr; // watch help
    ws::GameObject* Menu3 = nullptr; // touch hints
    ws::AudioSource* Naudio = nullptr;
    ws::Color ColorON;
    ws::Color ColorOFF;

    void awake() override;
    void start() override;
    void update() override;

    void Btn_Sound();
    void Btn_Control();
    void Btn_Test();
    void Btn_VR();
    void Main_Menu();

private:
    void click();
    void show_sound();
    void show_control();
    void show_test();
    void show_help();
};
