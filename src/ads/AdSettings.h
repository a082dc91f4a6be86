#pragma once
// AdSettings: the app's advertisement configuration: the service's game id
// and test mode, the two placement ids and the two thresholds. Scenes copy
// them onto their orrinAdsManager and orrinAds objects (a scene may set its
// own), and a manager spawned on demand starts with them. The app may change
// them at start-up (e.g. from its command line); a fresh launch (the launch
// state's reset) restores the defaults, which live with the launch state.

#include "src/platform/LaunchState.h"

struct AdSettings {
    using Values = LaunchState::Ads::Settings;

    static Values& current() { return launch_state().ads.settings; }
};
