#pragma once
// Watch_Controller: one per sport scene. Turns the gesture bridge's events
// into plain fields that the sport controllers poll every frame: the latest
// tilt report (Px Tx Py Ty), its absolute change (TpxA TpyA), the running
// totals of changes (TTx TTy) and half-second samples (Tpx Tpy). It also owns
// the control-mode flag WatchC and writes the debug overlay: the gesture
// status lines, the raw values and the rate of tilt reports.
//
// Scene data: the three labels and the two overlay objects; any may be
// missing. The component's own object turns with the wrist, so a model under
// it mirrors the watch.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/platform/LaunchState.h"

namespace ws {
class GameObject;
class Text;
} // namespace ws

class Bowling_Controller;

class Watch_Controller : public ws::Behaviour {
public:
    static constexpr const char* kVibrationPattern = "[0, 500, 100, 500]";

    std::string_view type_name() const override { return "Watch_Controller"; }

    // Control mode for the whole app: false touch, true watch (kept in the
    // launch state; the options screen writes it as ControlMode::WatchC).
    inline static bool& WatchC = launch_state().input.WatchC;

    // Overlay labels, brought up to date every frame.
    ws::Text* txtsON = nullptr; // gesture status, nine lines
    ws::Text* txtsXY = nullptr; // raw values
    ws::Text* txtFPS = nullptr; // tilt reports a second

    std::string Str1, Str2, Str3, Str4, Str5, Str6, Str7, Str8, Str9;

    float Px = 0.0f; // previous tilt X of the latest report
    float Tx = 0.0f; // current tilt X of the latest report
    float Py = 0.0f;
    float Ty = 0.0f;
    float Tpx = 0.0f, Tpy = 0.0f;   // Tx, Ty at the latest half-second mark
    float TpxA = 0.0f, TpyA = 0.0f; // absolute change within the latest report
    float TTx = 0.0f, TTy = 0.0f;   // total of consecutive changes above 0.1
    float StopTime = 0.0f;          // game time of the next half-second sample
    float Value1 = 0.0f;            // debug value that sports write
    ws::Vector2 Value2;             // second debug value; nothing writes it

    ws::GameObject* TxtStatO = nullptr; // status overlay, shown when UI_Manager::Stat_bool
    ws::GameObject* TxtFpsO = nullptr;  // rate overlay, shown when UI_Manager::FPS_bool

    float deltaTime = 0.0f; // between the last two tilt reports
    float fps = 0.0f;       // tilt reports a second
    float PastTime = 0.0f;  // game time of the previous tilt report
    bool NoWatch = false;   // the bridge said no watch is paired; nothing reads it
    Bowling_Controller* BC = nullptr; // declared by the scene data, never used

    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;

    // The status text: Str1 to Str9, one a line.
    std::string status_text() const;
    // The raw-value text, with its Korean captions.
    std::string values_text() const;
    // "60.0 Fps".
    std::string rate_text() const;

private:
    void subscribe();
    void unsubscribe();

    void HandleNoWatchEvent();
    void HandleNoVeltoBridgeEvent();
    void HandleOnSnapEvent();
    void HandleOnTiltEvent(float prevTiltX, float thisTiltX, float prevTiltY, float thisTiltY);
    void HandleOnFlickEvent();
    void HandleOnTwistEvent();

    bool subscribed_ = false;
    // What the labels show, so a frame with nothing new builds no text.
    std::string status_scratch_;
    std::array<float, 10> shown_values_{};
    bool values_shown_ = false;
};
