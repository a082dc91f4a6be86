// The court's contract: the objects and tags it names are on the built
// court, and a court whose controller lost its tag says which component
// missed it when the first ball comes.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Enemy.h"
#include "tests/support/headless_world.h"

namespace {

using S = scenes::TennisScene;

TEST(TennisContract, EveryNamedObjectAndTagIsOnTheCourt) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load(S::kName));
    hw.step();
    for (const char* name : {S::kController, S::kPlayer, S::kEnemy}) EXPECT_NE(hw.find(name), nullptr) << name;
    EXPECT_NE(hw.world().find(std::string("/Canvas/") + S::kBanner), nullptr);
    for (const char* tag : {S::kControlTag, S::kPlayerTag, S::kEnemyTag, S::kAreaTag, S::kSwingZoneTag, S::kEnemyAreaTag,
                            S::kCourtTag, S::kLandTag, S::kCoinTag, S::kPlayerRacketTag, S::kEnemyRacketTag,
                            S::kMainCameraTag}) {
        EXPECT_NE(hw.world().find_with_tag(tag), nullptr) << tag;
    }
    for (const char* t : {S::kBallTemplate, S::kTargetTemplate, S::kHitEffect, S::kDustEffect}) {
        EXPECT_TRUE(hw.world().resources().has_template(t)) << t;
    }
    const Tennis_Enemy* enemy = hw.find(S::kEnemy)->get_component<Tennis_Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(enemy->Scene.control, nullptr) << "the builder hands the controller over";
    EXPECT_NE(enemy->Scene.player, nullptr);
}

TEST(TennisContract, AnUntaggedControllerIsNamedWhenTheBallLooksForIt) {
    wstest::HeadlessWorld hw;
    hw.world().scenes().add("Tennis_Renamed", [](ws::World& w) {
        scenes::build_tennis_p3(w);
        w.find(S::kController)->set_tag("Untagged");
    });
    ASSERT_TRUE(hw.load("Tennis_Renamed"));
    hw.run_for(6.0); // past the ready countdown: the first ball is spawned
    EXPECT_GE(ws::Log::count(std::string("Tennis_Ball: no object tagged \"") + S::kControlTag + "\" in the scene"), 1u);
}

} // namespace
