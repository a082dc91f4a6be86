#include "src/input/Watch_Controller.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/input/VeltoBridge.h"

using Velto::VeltoBridge;

namespace {

// A 2D vector as the engine prints one: "(0.0, 0.0)".
std::string vector_text(ws::Vector2 v) {
    return "(" + ws::format_number(v.x, "F1") + ", " + ws::format_number(v.y, "F1") + ")";
}

void set_label(ws::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

void Watch_Controller::start() {
    subscribe();

    Str1 = "OnDisable[X]";
    Str2 = "NoWatch[X]";
    Str3 = "NoVeltoBridge[X]";
    Str4 = "OnTwist[X]";
    Str5 = "OnTilt[X]";
    Str6 = "OnSnap[X]";
    Str7 = "OnFlick[X]";
    Str8 = "VRSet[X]";
    Str9 = "Touch[X]";

    // UI_Manager's overlay flags, read from the launch state: the input sits below the shell.
    if (TxtStatO) TxtStatO->set_active(launch_state().shell.Stat_bool);
    if (TxtFpsO) TxtFpsO->set_active(launch_state().shell.FPS_bool);
}

void Watch_Controller::on_enable() {
    // Back on after being switched off mid-scene: listen again. The first
    // subscription waits for start, as the bridge may not exist before.
    if (started()) subscribe();
}

void Watch_Controller::on_disable() {
    Str1 = "OnDisable[O]";
    unsubscribe();
}

void Watch_Controller::subscribe() {
    if (subscribed_) return;
    VeltoBridge* bridge = VeltoBridge::Instance(world());
    bridge->NoWatchEvent.add<&Watch_Controller::HandleNoWatchEvent>(this);
    bridge->NoVeltoBridgeEvent.add<&Watch_Controller::HandleNoVeltoBridgeEvent>(this);
    bridge->OnSnapEvent.add<&Watch_Controller::HandleOnSnapEvent>(this);
    bridge->OnTiltEvent.add<&Watch_Controller::HandleOnTiltEvent>(this);
    bridge->OnFlickEvent.add<&Watch_Controller::HandleOnFlickEvent>(this);
    bridge->OnTwistEvent.add<&Watch_Controller::HandleOnTwistEvent>(this);
    subscribed_ = true;
}

void Watch_Controller::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Only the bridge that exists: switching off must not create one.
    VeltoBridge* bridge = VeltoBridge::existing(world());
    if (!bridge) return;
    bridge->NoWatchEvent.remove<&Watch_Controller::HandleNoWatchEvent>(this);
    bridge->NoVeltoBridgeEvent.remove<&Watch_Controller::HandleNoVeltoBridgeEvent>(this);
    bridge->OnSnapEvent.remove<&Watch_Controller::HandleOnSnapEvent>(this);
    bridge->OnTiltEvent.remove<&Watch_Controller::HandleOnTiltEvent>(this);
    bridge->OnFlickEvent.remove<&Watch_Controller::HandleOnFlickEvent>(this);
    bridge->OnTwistEvent.remove<&Watch_Controller::HandleOnTwistEvent>(this);
}

void Watch_Controller::HandleNoWatchEvent() {
    NoWatch = true;
    Str2 = "NoWatch[O]";
}

void Watch_Controller::HandleNoVeltoBridgeEvent() { Str3 = "NoVeltoBridge[O]"; }

void Watch_Controller::HandleOnSnapEvent() { Str6 = "OnSnap[O]"; }

void Watch_Controller::HandleOnFlickEvent() {
    Str7 = "OnFlick[O]";
    if (VeltoBridge* bridge = VeltoBridge::existing(world())) bridge->SendHapticFeedbackToWatch(kVibrationPattern);
}

void Watch_Controller::HandleOnTwistEvent() { Str4 = "OnTwist[O]"; }

void Watch_Controller::HandleOnTiltEvent(float prevTiltX, float thisTiltX, float prevTiltY, float thisTiltY) {
    Px = prevTiltX;
    Tx = thisTiltX;
    Py = prevTiltY;
    Ty = thisTiltY;
    Str5 = "OnTilt[O]";

    TpxA = std::fabs(thisTiltX - prevTiltX);
    TpyA = std::fabs(thisTiltY - prevTiltY);

    // A small change ends a run of movement.
    TTx = TpxA > 0.1f ? TTx + TpxA : 0.0f;
    TTy = TpyA > 0.1f ? TTy + TpyA : 0.0f;

    transform().set_local_euler_angles({thisTiltX * -10.0f, 0.0f, thisTiltY * -10.0f});

    const float now = static_cast<float>(world().time().time);
    deltaTime = now - PastTime;
    PastTime = now;
    fps = 1.0f / deltaTime; // two reports in one frame: infinite, shown as such
}

namespace {

void append_status(const Watch_Controller& w, std::string& out) {
    for (const std::string* s : {&w.Str1, &w.Str2, &w.Str3, &w.Str4, &w.Str5, &w.Str6, &w.Str7, &w.Str8, &w.Str9}) {
        out += *s;
        out += '\n';
    }
}

} // namespace

std::string Watch_Controller::status_text() const {
    std::string out;
    append_status(*this, out);
    return out;
}

std::string Watch_Controller::values_text() const {
    return "PX이전X: " + ws::to_text(Px) +
           "\nPY이전Y: " + ws::to_text(Py) +
           "\nTX현재X: " + ws::to_text(Tx) +
           "\nTY현재Y: " + ws::to_text(Ty) +
           "\nTpxA절대값X: " + ws::to_text(TpxA) +
           "\nTpyA절대값Y: " + ws::to_text(TpyA) +
           "\nValue1: " + ws::to_text(Value1) +
           "\nValue2: " + vector_text(Value2);
}

std::string Watch_Controller::rate_text() const { return ws::format_number(fps, "{0:0.0}") + " Fps"; }

void Watch_Controller::update() {
    const ws::Input* input = ws::Input::of(world());
    Str8 = input && input->viewer_active() ? "VRSet[O]" : "VRSet[X]";
    Str9 = WatchC ? "Touch[O]" : "Touch[X]";

    // The labels change only when what they show does; the status is built
    // in a kept buffer and compared.
    status_scratch_.clear();
    append_status(*this, status_scratch_);
    if (txtsON && txtsON->text != status_scratch_) txtsON->text = status_scratch_;
    const std::array<float, 10> values{Px, Py, Tx, Ty, TpxA, TpyA, Value1, Value2.x, Value2.y, fps};
    if (!values_shown_ || std::memcmp(values.data(), shown_values_.data(), sizeof values) != 0) {
        values_shown_ = true;
        shown_values_ = values;
        set_label(txtsXY, values_text());
        set_label(txtFPS, rate_text());
    }

    // Clear the change once the wrist reads as it did at the last sample.
    if (Tx == Tpx) TpxA = 0.0f;
    if (Ty == Tpy) TpyA = 0.0f;

    const float now = static_cast<float>(world().time().time);
    if (now > StopTime) {
        StopTime = now + 0.5f;
        Tpx = Tx;
        Tpy = Ty;
    }
}
