#pragma once
// Records_Keeper: the records bank's ear for the application's life cycle.
// A paused app runs no frames, so the bank (a system, which hears of frames
// only) commits through this component, which the engine tells of a pause,
// a return to the background and a quit. It lives on an object of its own
// that survives scene loads.

#include "engine/core/behaviour.h"

class Records_Keeper : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "(records) Records_Keeper";

    std::string_view type_name() const override { return "Records_Keeper"; }
    void on_application_pause(bool paused) override;
    void on_application_quit() override;
};
