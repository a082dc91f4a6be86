#pragma once
// The shared core of the two gaze-dwell pairs of the home menu: the sport
// buttons (Hover_Main, Hover_Main_View) set a selection that the menu's bar
// driver (Hover_RBtn, Hover_View) fills while the gaze rests on a button.
// Each pair keeps its own selection (its statics live in the launch state),
// and only the bar driver of Hover_RBtn loads the chosen sport.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"
#include "src/platform/LaunchState.h"

namespace ws {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
} // namespace ws

namespace vr {

inline constexpr int kSports = 6; // sport index 0 running .. 5 golf

// What one pair shares: the gaze rests on one of its buttons, and which.
using DwellSelection = LaunchState::Vr::Dwell;

// A sport button: gaze in selects it, gaze out lets its bar drop. The touch
// pointer (a hovering mouse) is not a gaze and changes nothing; nor does a
// card that came under a still gaze (the menu opening where the head rests).
class DwellButton : public ws::Behaviour, public ws::PointerEnterHandler, public ws::PointerExitHandler {
public:
    std::int32_t ShotN = 0; // the button's sport index
    std::shared_ptr<const ws::AudioClip> SFXRolOver;
    ws::AudioSource* Naudio = nullptr;

    void start() override;
    void on_pointer_enter(const ws::PointerEvent& e) override;
    void on_pointer_exit(const ws::PointerEvent& e) override;

protected:
    explicit DwellButton(DwellSelection& selection) : selection_(selection) {}

private:
    DwellSelection& selection_;
};

// The menu's bar driver: fills the selected bar over waitTime seconds, then
// clicks once (and, for the loading variant, opens the sport).
class DwellBars : public ws::Behaviour {
public:
    std::array<ws::GameObject*, kSports> Shot{}; // one preview picture per sport
    std::array<ws::Image*, kSports> BtnBar{};    // one fill bar per sport button
    float waitTime = 2.0f;
    std::shared_ptr<const ws::AudioClip> SFXBtnClick;
    ws::AudioSource* Naudio = nullptr;

    void start() override;
    void update() override;

protected:
    DwellBars(DwellSelection& selection, bool loads_scene) : selection_(selection), loads_scene_(loads_scene) {}

private:
    DwellSelection& selection_;
    bool loads_scene_;
    bool fired_ = false; // the full bar has clicked (and loaded) for this fill
};

} // namespace vr
