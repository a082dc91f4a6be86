#pragma once
// The tennis result screen loaded headless after a match, as the match
// leaves it: a MatchInfo record that survives the load and the level in the
// store. The scenes the screen leaves for are replaced by empty ones, so a
// test sees where it went without building them.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/button.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAdsManager.h"
#include "src/platform/SceneNames.h"
#include "src/platform/AdService.h"
#include "src/sports/tennis_result/TennisResultScene.h"
#include "src/sports/tennis/MatchInfo.h"
#include "src/sports/tennis_result/DanceScene.h"
#include "src/sports/tennis_result/TournamentKeys.h"
#include "tests/support/headless_world.h"

namespace tennis_result_test {

namespace keys = tournament_keys;

class ResultScreen : public ::testing::Test {
protected:
    ResultScreen() {
        ws::SceneTable& t = hw.world().scenes();
        t.add(scene_names::kTennis, [](ws::World&) {});
        t.add(scene_names::kHomeMenu, [](ws::World&) {});
    }
    ~ResultScreen() override { reset_launch_state(); }

    ws::World& world() { return hw.world(); }
    ws::Preferences& prefs() { return ws::Preferences::current(); }
    int pref(const std::string& key) { return prefs().get_int(key); }

    // A finished match: its record, and the level it stored.
    void finish_match(bool won, int count = 3, int miss = 1, int level = 2) {
        prefs().set_int(keys::kLevel, level);
        MatchInfo::create(world(), won, count, miss, level);
    }
    // Loads the screen and runs its first frame (start-up).
    void load_result() {
        ASSERT_TRUE(hw.load(scene_names::kTennisResult));
        hw.step();
    }
    void play(bool won) {
        finish_match(won);
        load_result();
    }

    DanceScene& scene() { return *world().find_object_of_type<DanceScene>(true); }
    const std::string& scene_name() { return world().scene_name(); }
    double now() { return world().time().time; }
    // Game time; an advertisement that pauses the game is skipped first.
    void run_for(double seconds) {
        const double until = now() + seconds;
        while (now() + 1e-6 < until) {
            skip_ad();
            hw.step();
        }
    }
    // Skips the advertisement that covers the screen, as a player would.
    void skip_ad() {
        if (!platform::AdService::is_showing()) return;
        if (ws::Button* skip = hw.component<ws::Button>(std::string(platform::AdService::kSkipPath))) skip->click();
    }
    void tap() {
        hw.tap(640, 360);
        hw.step();
    }

    // Which character's picture a ladder slot shows; -1 for the unknown
    // face, -2 for anything else.
    int picture(size_t slot) {
        const std::string& name = scene().images.at(slot)->sprite()->name;
        for (int i = 0; i < scenes::kLadderCharacters; ++i) {
            if (name == scenes::kPortraitSpritePrefix + std::to_string(i)) return i;
        }
        return name == scenes::kUnknownPortraitSprite ? -1 : -2;
    }

    wstest::HeadlessWorld hw;
};

} // namespace tennis_result_test
