#include "src/input/Watch_Controller.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "src/input/VeltoBridge.h"
#include "src/platform/OrrinBridge.h"

using Velto::VeltoBridge;

namespace {

// A 2D vector as the engine prints one: "(0.0, 0.0)". Each number's text
// fits a short string's own storage, so appending costs no heap.
void append_vector(std::string& out, ws::Vector2 v) {
    out += '(';
    out += ws::format_number(v.x, "F1");
    out += ", ";
    out += ws::format_number(v.y, "F1");
    out += ')';
}

// The label takes the text into the storage it already has.
void copy_label(ws::Text* label, const std::string& text) {
    if (label && label->text != text) label->text.assign(text);
}

} // namespace

void Watch_Controller::start() {
    subscribe();
    // The wearing hand the player chose reaches the plug-in, which keeps it;
    // it is told only when it has another.
    if (VeltoBridge* bridge = VeltoBridge::existing(world())) {
        const bool left = VeltoBridge::StoredLeftHand();
        if (left != platform::OrrinBridge::left_hand(world())) bridge->UpdateWatchHand(left);
    }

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

void Watch_Controller::append_values(std::string& out) const {
    const std::pair<const char*, float> fields[] = {
        {"PX이전X: ", Px},           {"\nPY이전Y: ", Py},         {"\nTX현재X: ", Tx},   {"\nTY현재Y: ", Ty},
        {"\nTpxA절대값X: ", TpxA}, {"\nTpyA절대값Y: ", TpyA}, {"\nValue1: ", Value1}};
    for (const auto& [name, value] : fields) {
        out += name;
        out += ws::to_text(value);
    }
    out += "\nValue2: ";
    append_vector(out, Value2);
}

void Watch_Controller::append_rate(std::string& out) const {
    out += ws::format_number(fps, "{0:0.0}");
    out += " Fps";
}

std::string Watch_Controller::values_text() const {
    std::string out;
    append_values(out);
    return out;
}

std::string Watch_Controller::rate_text() const {
    std::string out;
    append_rate(out);
    return out;
}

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
        status_scratch_.clear();
        append_values(status_scratch_);
        copy_label(txtsXY, status_scratch_);
        status_scratch_.clear();
        append_rate(status_scratch_);
        copy_label(txtFPS, status_scratch_);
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
