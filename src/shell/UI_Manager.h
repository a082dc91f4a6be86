#pragma once
// UI_Manager: the home menu's controller, and the keeper of the settings
// flags and advertisement counters that outlive every scene. The flags start
// false and the counters 0 at every launch; nothing restores them.
//
// When it starts it resets the stored tennis level to 1 and plays its music;
// its handlers open every other scene: sports through the scene transition,
// menus and result screens by a direct load.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"

namespace ws {
class AudioClip;
class AudioSource;
class Text;
} // namespace ws

class UI_Manager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "UI_Manager"; }

    // Settings flags (kept in the launch state).
    inline static bool& Sound_bool = launch_state().shell.Sound_bool; // sound is muted
    inline static bool& Test_bool = launch_state().shell.Test_bool;   // test mode is on
    inline static bool& Stat_bool = launch_state().shell.Stat_bool;   // the watch-status overlay is shown
    inline static bool& FPS_bool = launch_state().shell.FPS_bool;     // the report-rate overlay is shown

    // Advertisement counters.
    inline static std::int32_t& AdPlayCount = launch_state().shell.AdPlayCount;
    inline static std::int32_t& AdRewardedCount = launch_state().shell.AdRewardedCount;

    // Scene data.
    std::vector<ws::GameObject*> button;
    std::shared_ptr<const ws::AudioClip> BGM_Main;
    std::shared_ptr<const ws::AudioClip> SFXBtnClick;
    ws::AudioSource* Naudio = nullptr;
    ws::Text* m_OnCountPlay = nullptr;
    ws::Text* m_OnCountRewarded = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // Sports, through the scene transition.
    void Btn_Running();
    void Btn_Running_Result();
    void Btn_Tennis();
    void Btn_Boxing();
    void Btn_Baseball();
    void Btn_Bowling();
    void Btn_Golf();
    // Menus, by a direct load.
    void Btn_Record();
    void Btn_Option();
    void Quit();
    void Main_Menu();
    void Main_Title();
    void Running_Result();
    void Tennis_Result();
    void OnPointer();
    // Advertisement counters.
    void AddCount() { ++AdPlayCount; }
    void AddRewardCount() { ++AdRewardedCount; }

private:
    void click();
    void transition(const std::string& scene);
    void load(const std::string& scene);
};
