#pragma once
// UI_Manager: the home menu's controller, and the keeper of the settings
// flags and advertisement counters that outlive every scene. The flags start
// false and the counters 0 at every launch; nothing restores them.

#include <cstdint>

#include "engine/core/behaviour.h"

class UI_Manager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "UI_Manager"; }

    // Settings flags.
    inline static bool Sound_bool = false; // sound is muted
    inline static bool Test_bool = false;  // test mode is on
    inline static bool Stat_bool = false;  // the watch-status overlay is shown
    inline static bool FPS_bool = false;   // the report-rate overlay is shown

    // Advertisement counters.
    inline static std::int32_t AdPlayCount = 0;
    inline static std::int32_t AdRewardedCount = 0;

    // Back to the values of a fresh launch.
    static void reset_statics() {
        Sound_bool = Test_bool = Stat_bool = FPS_bool = false;
        AdPlayCount = AdRewardedCount = 0;
    }
};
