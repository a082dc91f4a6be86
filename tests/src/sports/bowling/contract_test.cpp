// The lane's contract: every path it names is an object of the built lane,
// and a lane whose object was renamed says which component missed what.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "tests/support/headless_world.h"

namespace {

using S = scenes::BowlingScene;

// Top-level paths are looked up from the scene, while the carrier, hand ball and score card are
// looked up below their owners, since their names are relative to those.
TEST(BowlingContract, EveryNamedObjectIsInTheLane) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load(S::kName));
    hw.step();
    for (const char* path : {S::kManager, S::kRig, S::kCameraPath, S::kMachine, S::kBowler, S::kStrikePanel,
                             S::kSparePanel, S::kEndPanel, S::kGamePanel, S::kScoreCardCanvas}) {
        EXPECT_NE(hw.find(path), nullptr) << path;
    }
    // The camera must be a direct child of the rig, so that moving the rig carries the camera
    // along.
    EXPECT_EQ(hw.find(S::kCameraPath)->transform().parent(), &hw.find(S::kRig)->transform());
    EXPECT_NE(hw.find(S::kMachine)->transform().find(S::kCarrier), nullptr);
    EXPECT_NE(hw.find(S::kBowler)->transform().find(S::kHandBall), nullptr);
    // Templates are asked of the resources, because they are registered there by name.
    EXPECT_TRUE(hw.world().resources().has_template(S::kRackTemplate));
    EXPECT_TRUE(hw.world().resources().has_template(S::kPinScatter));
    EXPECT_NE(hw.find(S::kScoreCardCanvas)->transform().find(S::kScoreCard), nullptr) << "the card, hidden until a bowl";
    const Bowling_Controller* bc = hw.find(S::kManager)->get_component<Bowling_Controller>();
    ASSERT_NE(bc, nullptr);
    EXPECT_NE(bc->Scene.keeper, nullptr) << "the builder hands the keeper over";
    EXPECT_NE(bc->Scene.endPanel, nullptr);
}

TEST(BowlingContract, ARenamedManagerIsNamedInOneErrorPerComponent) {
    wstest::HeadlessWorld hw;
    // The rename happens inside the scene's build function, after the normal build, so the first
    // step already runs without an object at the manager's path.
    hw.world().scenes().add("Bowling_Renamed", [](ws::World& w) {
        scenes::build_bowling_p1(w);
        w.find(S::kManager)->set_name("Lane_Manager");
    });
    ASSERT_TRUE(hw.load("Bowling_Renamed"));
    // Two frames, so that an error logged once per frame would count 2 and fail the exact count of
    // 1 below.
    hw.step(2);
    for (const char* component : {"Bowling_Player", "Bowling_ball", "GameOver", "CameraAspectRatioScaler_Bowling"}) {
        EXPECT_EQ(ws::Log::count(std::string(component) + ": no object \"" + S::kManager + "\" in the scene"), 1u)
            << component;
    }
}

} // namespace
