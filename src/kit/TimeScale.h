#pragma once
// TimeScale: pause and resume buttons. The pause takes effect one second of
// game time after the press, so a resume pressed within that second is
// overridden by the late pause.

#include "engine/core/behaviour.h"

class TimeScale : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TimeScale"; }

    void awake() override;
    // A scene left while paused does not leave the next one frozen.
    void on_destroy() override;

    void OnClickTime();   // time scale 1 at once
    void OffClickTime();  // time scale 0 after 1 s of game time
    void AgainDislpay();  // closes the panel at "/Canvas/Panel_Next"

private:
    ws::Sequence pause_later();
};
