// The bowling camera's fitting to the screen shape: its rule, and the camera
// on the lane following the rig while the player stands ready.

#include <gtest/gtest.h>

#include "src/sports/bowling/CameraAspectRatioScaler_Bowling.h"
#include "tests/src/sports/bowling/lane_fixture.h"

namespace {

using Scaler = CameraAspectRatioScaler_Bowling;

TEST(CameraAspectRatioScalerBowling, CorrectionByScreenShape) {
    struct Case {
        ws::Vector2 reference;
        float width, height, k;
    };
    const Case cases[] = {
        {{16, 9}, 1280, 720, 0.0f},                  // the reference shape: no move
        {{16, 9}, 960, 720, 1.0f - (16.0f / 9.0f) / (4.0f / 3.0f)}, // narrower: back
        {{16, 9}, 2520, 1080, 1.0f - (16.0f / 9.0f) / (7.0f / 3.0f)}, // wider: forward
        {{0, 0}, 960, 720, 0.0f},                    // no reference
        {{16, 0}, 960, 720, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Scaler::AspectCorrection(c.reference, c.width, c.height), c.k, 1e-6f) << c.width << "x" << c.height;
    }
    EXPECT_LT(Scaler::AspectCorrection({16, 9}, 960, 720), 0.0f);
    EXPECT_GT(Scaler::AspectCorrection({16, 9}, 2520, 1080), 0.0f);
    for (int swing = 0; swing <= 6; ++swing) {
        EXPECT_EQ(Scaler::PlayerReady(swing), swing == 0 || swing == 1 || swing == 5) << swing;
    }
}

TEST(CameraAspectRatioScalerBowling, FitsTheLaneCameraOnlyWhileThePlayerIsReady) {
    bowling_test::Lane lane;
    ws::GameObject* camera = lane.hw.find(scenes::BowlingScene::kCameraPath);
    ASSERT_NE(camera, nullptr);
    auto* fit = camera->get_component<Scaler>();
    ASSERT_NE(fit, nullptr);
    ws::Transform& rig = lane.controller->VRcam->transform();
    const auto offset = [&] { return camera->transform().position() - rig.position(); };

    lane.hw.step();
    EXPECT_EQ(fit->BC, lane.controller);
    EXPECT_LT(ws::Vector3::distance(camera->transform().position(), rig.position()), 1e-5f)
        << "a 16:9 window shows the lane as framed";
    EXPECT_LT(ws::Vector3::distance(fit->OriginPosition, rig.position()), 1e-5f);

    // A 4:3 window steps the camera back along its view.
    lane.hw.input().set_screen_size(960, 720);
    lane.hw.step();
    const float k = Scaler::AspectCorrection(fit->ReferenceResolution, 960, 720);
    const ws::Vector3 expected = camera->transform().forward() * (k * fit->ZoomFactor.z);
    EXPECT_LT(ws::Vector3::distance(offset(), expected), 1e-4f);
    EXPECT_LT(offset().z, 0.0f);

    // Rolling: no re-fit, the camera rides with the rig.
    lane.run_until(5.5);
    lane.swipe(640, 100, 640, 420);
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 2; }, 3.0));
    lane.hw.input().set_screen_size(1280, 720);
    lane.hw.run_for(0.5);
    EXPECT_LT(ws::Vector3::distance(offset(), expected), 1e-4f);

    // Ready again: fitted to the window it now has.
    ASSERT_TRUE(lane.run_until([&] { return lane.controller->Swing == 0; }, 16.0));
    lane.hw.step();
    EXPECT_LT(offset().magnitude(), 1e-5f);

    // Without a reference shape the camera is left where it is.
    fit->ReferenceResolution = {0, 0};
    lane.hw.input().set_screen_size(960, 720);
    lane.hw.step(3);
    EXPECT_LT(offset().magnitude(), 1e-5f);
}

} // namespace
