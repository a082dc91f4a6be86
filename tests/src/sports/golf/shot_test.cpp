// Shots on the course: the swing power by watch, touch and keys, the aim,
// water, the stop threshold, the green, the mini-map and the camera fitter.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"
#include "tests/src/sports/golf/course_fixture.h"

namespace {

using namespace golf_test;
using namespace golf_swing;

TEST(GolfWatch, SwingPowerFollowsTheHighestTiltOfTheSwing) {
    struct Case {
        float top;
        float speed;
    };
    // Never above -7: the floor 0.3; up to 0: 1.0; 2 or more: the cap 1.2.
    const Case cases[] = {{-9.0f, 0.3f}, {-7.0f, 0.3f}, {0.0f, 1.0f}, {2.0f, 1.2f}, {4.5f, 1.2f}};
    for (const Case& c : cases) {
        // A fresh course for each case: the stroke count starts at 0 and the ball lies on the tee,
        // so the count of 1 and the drive's distance hold for all five tilts.
        Course course(ws::Platform::Device, true);
        ASSERT_TRUE(course.watch_swing(c.top)) << c.top;
        EXPECT_EQ(course.gc->Swing, kLeaving) << "hit and counted";
        EXPECT_EQ(course.gc->Stroke, 1);
        EXPECT_NEAR(course.gc->Speed, c.speed, 1e-5f) << c.top;
        // The last argument picks the device table rather than the desktop one: tilt 0 gives power
        // 1, which from 200 is a ball speed of 1500. The tolerance is wider than for Speed because
        // the numbers are so much larger.
        EXPECT_NEAR(course.gb->BallSpeed, Golf_Controller::ShotSpeed(200.0f, c.speed, false), 1e-2f)
            << "a drive from beyond 200 is played as from 200";
        EXPECT_TRUE(course.gb->BallHit);
    }
}

// The tilts are sent one by one instead of through watch_swing, because the sideways change has to
// arrive while the club is still on its way to the ball.
TEST(GolfWatch, SideFactorIsTheLastChangeOfTiltYAtImpact) {
    Course c(ws::Platform::Device, true);
    c.tilt(-9.0f, 0.0f, 0.0f, 0.0f);
    c.hw.step();
    c.tilt(0.0f, -9.0f, 0.0f, 0.0f);
    c.hw.step();
    ASSERT_EQ(c.gc->Swing, kSwinging);
    c.tilt(-9.0f, 0.0f, -5.0f, 15.0f); // tilt Y moved by 20 in the last report
    ASSERT_TRUE(c.run_until([&] { return c.gc->Swing != kSwinging; }, 3.0));
    // The change from -5 to 15 is 20, and a side of 0.2 makes that a hundredth for each unit of
    // tilt. The strength adds no pull here, as an over-swing would.
    EXPECT_NEAR(c.gb->BallX, 0.2f, 1e-5f);
    // The ball leaves to the right of the line to the hole.
    ASSERT_TRUE(c.shot_done());
    const ws::Vector3 line = (c.cup(0) - S::kCourse[0].tee).normalized();
    const ws::Vector3 went = c.ball() - S::kCourse[0].tee;
    // The sign of the cross product's height tells the side: for a line along +z and a ball gone
    // along +x it is 1 x 1 - 0 x 0 = 1, to the right. Only the sign counts, so the ball's path
    // need not be normalized.
    EXPECT_GT(ws::Vector3::cross(line, went).y, 0.0f) << "to the right";
}

TEST(GolfWatch, TheViewerForcesWatchControl) {
    app::RunOptions o;
    o.viewer = true;
    wstest::HeadlessWorld hw(o);
    // WatchC is static, so this makes sure it is off before the scene loads; left on from
    // elsewhere, it would let the check at the end pass without the viewer doing anything.
    ASSERT_FALSE(Watch_Controller::WatchC);
    ASSERT_TRUE(hw.load(S::kSceneName));
    hw.step();
    EXPECT_TRUE(Watch_Controller::WatchC) << "no touch inside the viewer";
}

// The swing pose is held until the club has met the ball and ends 0.8 s
// after the swing began, whatever the club (a drive from the tee, a putt);
// the next shot's swing poses again.
TEST(GolfWatch, TheSwingPoseEndsInReadyAfterItsClip) {
    Course c(ws::Platform::Device, true);
    ws::Animator* anim = c.gp->anim;
    ASSERT_NE(anim, nullptr);
    for (const float lie : {0.0f, 5.0f}) {
        SCOPED_TRACE(lie);
        if (lie > 0.0f) lie_short_of_cup(c, 0, lie);
        // The pose is named before the swing, from the distance at address. The tee is beyond 50,
        // so the first round expects the full shot; 5 from the cup is within 15, so the second
        // expects the putt.
        const std::string& pose = Golf_Player::SwingFor(c.gc->FlagDist);
        c.tilt(-9.0f, 0.0f, 0.0f, 0.0f);
        c.hw.step();
        c.tilt(0.0f, -9.0f, 0.0f, 0.0f);
        c.hw.step();
        ASSERT_EQ(c.gc->Swing, kSwinging);
        // Taken in the frame where the swing is first seen. The looks at 0.7 s and 0.9 s then
        // stand a tenth of a second, six frames, on either side of the 0.8 s end, so a frame's
        // delay does not matter.
        const double began = c.now();
        ASSERT_TRUE(c.run_until([&] { return c.gc->Swing != kSwinging; }, 3.0)) << "the club met the ball";
        c.run_until([&] { return c.now() >= began + 0.7; }, 1.0);
        EXPECT_EQ(c.gp->AniS, pose);
        EXPECT_TRUE(anim->get_bool(pose));
        c.run_until([&] { return c.now() >= began + 0.9; }, 1.0);
        EXPECT_EQ(c.gp->AniS, Golf_Player::kReady);
        EXPECT_TRUE(anim->get_bool(Golf_Player::kReady));
        EXPECT_FALSE(anim->get_bool(pose));
        ASSERT_TRUE(c.shot_done());
        c.hw.step(5);
    }
}

TEST(GolfTouch, SwipePowerUsesHorAndIsCappedInTheSwing) {
    Course c;
    c.hw.step();
    ASSERT_FLOAT_EQ(c.gc->Hor, CameraAspectRatioScaler_Golf::kReadyHor) << "ready: the fitter's factor";
    ws::Input& in = c.hw.input();
    in.queue_touch(0, ws::TouchPhase::Began, {640, 100});
    c.hw.step();
    // A point on the way that is off the straight line. Strength counts only start to end, about
    // 394 pixels; measured along the path it would be about 414, and the check on Speed would
    // fail.
    in.queue_touch(0, ws::TouchPhase::Moved, {660, 300});
    c.hw.step();
    in.queue_touch(0, ws::TouchPhase::Ended, {640 + 160, 100 + 360}); // half the screen height, and across
    c.hw.step();
    const float d = std::sqrt(160.0f * 160.0f + 360.0f * 360.0f);
    EXPECT_EQ(c.gc->Swing, kSwinging);
    // Worked through: d is about 394, so the strength is 1.5 x 394 / 360 = 1.64. It stands
    // uncapped in the frame the swing begins and is cut to 1.2 one frame later.
    EXPECT_NEAR(c.gc->Speed, 1.5f * d / 360.0f, 1e-4f) << "Hor x d / half the height";
    EXPECT_NEAR(c.gc->Lean, 160.0f / 360.0f, 1e-5f) << "drift per unit of height";
    EXPECT_FLOAT_EQ(c.hw.component<Watch_Controller>("Watch_Controller")->Value1, d);
    c.hw.step();
    EXPECT_FLOAT_EQ(c.gc->Speed, Golf_Controller::kMaxSpeed) << "capped in the swing";
    ASSERT_TRUE(c.run_until([&] { return c.gc->Swing != kSwinging; }, 3.0));
    // The judge is given the uncapped 1.64, not the 1.2 that Speed holds by now. The lean of 0.44
    // is far off the straight band, yet the call is the over-swing: too much strength outranks the
    // lean, as in the judge's own table.
    const golf_swing_judge::Shot judged = golf_swing_judge::judge(1.5f * d / 360.0f, 160.0f / 360.0f);
    EXPECT_FLOAT_EQ(c.gb->BallX, judged.side) << "the judged line";
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Over-swing");
    c.hw.step();
    EXPECT_FLOAT_EQ(c.gc->Hor, CameraAspectRatioScaler_Golf::kShotHor) << "under way: 1";
}

TEST(GolfTouch, DownwardOrShortSwipesAreNoSwing) {
    Course c;
    c.swipe(640, 500, 640, 100); // down
    c.hw.step();
    EXPECT_EQ(c.gc->Swing, kAddress);
    // The swipe is 72 pixels of 720, exactly on the limit, so a swing has to be longer than a
    // tenth and not merely equal to it.
    c.swipe(640, 100, 640, 172); // exactly a tenth of the height
    c.hw.step();
    EXPECT_EQ(c.gc->Swing, kAddress);
    EXPECT_EQ(c.gc->Move, golf_move::kReady);
}

TEST(GolfTouch, HoldingAnEdgeTurnsTheAimNinetyFramesAtMost) {
    Course c;
    ws::Transform& rig = c.gc->VRcam->transform();
    const float yaw0 = rig.euler_angles().y;
    // One Began keeps the finger down for all the frames that follow; nothing more is queued until
    // Ended. The extra step afterwards lets the game see the release.
    const auto hold = [&](float x, int frames) {
        c.hw.input().queue_touch(0, ws::TouchPhase::Began, {x, 360});
        c.hw.step(frames);
        c.hw.input().queue_touch(0, ws::TouchPhase::Ended, {x, 360});
        c.hw.step();
    };
    hold(40, 120);
    // AngleLimit counts frames of turning, not degrees, and goes down to the left. The finger is
    // held for 120 frames, so the last 30 or so must change nothing.
    EXPECT_EQ(c.gp->AngleLimit, -90);
    // 90 frames at 80 / 60 degrees each make -120 degrees. delta_angle gives the signed short way
    // round, so the result holds even when the yaw wraps past 0; it works because the turn stays
    // under 180.
    const float turned = ws::mathf::delta_angle(yaw0, rig.euler_angles().y);
    EXPECT_NEAR(turned, -90.0f * Golf_Player::kTurnSpeed / 60.0f, 0.5f) << "90 frames of 80 degrees a second";
    EXPECT_EQ(c.gc->Move, golf_move::kReady) << "the touch's end stands the golfer ready";
    // The golfer turns with the rig around the ball.
    EXPECT_NEAR(ws::Vector3::distance(c.gp->transform().position(), c.ball()), std::sqrt(0.6f * 0.6f + 0.1f * 0.1f),
                1e-3f);

    // Going from -90 to +90 takes 180 frames, so 200 are enough to run into the right-hand stop.
    hold(1240, 200);
    EXPECT_EQ(c.gp->AngleLimit, 90) << "right from -90 to +90";
    // Setting up the shot clears the count and also swings the rig back to its first yaw, towards
    // the hole. Clearing the count alone would let the aim creep round without end.
    c.gc->ResetPos();
    EXPECT_EQ(c.gp->AngleLimit, 0) << "a new set-up allows another 90";
    EXPECT_NEAR(ws::mathf::delta_angle(yaw0, rig.euler_angles().y), 0.0f, 1e-2f);
}

TEST(GolfKeys, DesktopKeysTurnAndTheChargeMeterSetsThePowerOfTheDesktopTable) {
    Course c(ws::Platform::DesktopDev);
    c.hw.key_down(ws::KeyCode::Left);
    // The first frame only sets Move; the golfer turns in the second and third, hence -2 and not
    // -3.
    c.hw.step(3);
    EXPECT_EQ(c.gc->Move, golf_move::kTurnLeft);
    EXPECT_EQ(c.gp->AngleLimit, -2) << "the golfer acts on Move from the next frame";
    c.hw.key_up(ws::KeyCode::Left);
    c.hw.step();
    EXPECT_EQ(c.gc->Move, golf_move::kReady);
    // Held 75 frames: the meter stands at 75 x 0.8 / 60 = 1, in the sweet spot.
    c.hw.key_down(ws::KeyCode::Down);
    c.hw.step(76);
    EXPECT_EQ(c.gc->Swing, kAddress) << "charging, not yet swinging";
    EXPECT_TRUE(c.gc->Charging);
    c.hw.key_up(ws::KeyCode::Down);
    c.hw.step();
    EXPECT_EQ(c.gc->Swing, kSwinging);
    // The meter gains 0.8 / 60, about 0.013, in a frame, so the tolerance allows for one frame
    // more or less in when the charge begins.
    EXPECT_NEAR(c.gc->Speed, 1.0f, 0.02f);
    ASSERT_TRUE(c.run_until([&] { return c.gc->Swing != kSwinging; }, 3.0));
    // Speed is only near 1, yet this compares with exactly 1: the judge turns any strength inside
    // the sweet spot into power 1. The desktop table gives 600 here, where the device's would give
    // 1500.
    EXPECT_FLOAT_EQ(c.gb->BallSpeed, Golf_Controller::ShotSpeed(200.0f, 1.0f, true));
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Nice Shot");
}

TEST(GolfKeys, KeysDoNothingOnTheDevice) {
    Course c;
    c.hw.key_down(ws::KeyCode::Down);
    c.hw.step(3);
    EXPECT_EQ(c.gc->Swing, kAddress);
}

// Hole 1 has a pond left of its fairway about where a full drive lands.
TEST(GolfBall, WaterReturnsTheBallWithAPenaltyStroke) {
    Course c;
    c.hw.input().queue_touch(0, ws::TouchPhase::Began, {40, 360});
    c.hw.step(11); // ten frames of turning left
    c.hw.input().queue_touch(0, ws::TouchPhase::Ended, {40, 360});
    c.hw.step();
    // Ten frames turn the aim 10 x 80 / 60, about 13 degrees left, which brings the pond into the
    // line. A different count would send the drive past the water, so the test stops here.
    ASSERT_EQ(c.gp->AngleLimit, -10);
    const ws::Vector3 tee = c.ball();
    c.swipe(640, 100, 640, 340); // power 1.5 x 240 / 360 = 1
    // In the water the ball is back at once, and the controller's step of
    // that same frame sets the next shot up there.
    ASSERT_TRUE(c.run_until([&] { return c.gc->Swing == kAddress; }, 30.0));
    // A ball that simply stops also leads back to address, so the splash is what tells the two
    // endings apart.
    EXPECT_EQ(c.audio()->count(c.gb->Golf_Water->name()), 1u) << "it was the water";
    EXPECT_LT(ws::Vector3::distance(c.ball(), tee), 1e-4f) << "back where it was hit";
    EXPECT_EQ(c.gc->Stroke, 2) << "the stroke and a penalty stroke count";
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Water hazard: +1");
    c.hw.step(30);
    EXPECT_LT(ws::Vector3::distance(c.ball(), tee), 1e-4f) << "held there";
    EXPECT_EQ(c.gp->AngleLimit, 0) << "set up again facing the hole";
    // The label shows the stroke about to be played, one more than the two already counted.
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/StokeText"), "3");
}

TEST(GolfBall, StopThresholdIsTheAddressedDistancesForTheWholeRoll) {
    struct Case {
        float dist;
        float stopV;
    };
    // The two distances lie on either side of 7, where putts end. The ball from 8 rolls through
    // the putting range on its way past the cup, so a threshold chosen anew from the current
    // distance would change during the roll.
    for (const Case& k : {Case{6.0f, Golf_ball::kPuttStopV}, Case{8.0f, Golf_ball::kStopV}}) {
        Course c;
        lie_short_of_cup(c, 0, k.dist);
        // Aim a little off, so the ball rolls past the hole.
        c.hw.input().queue_touch(0, ws::TouchPhase::Began, {1240, 360});
        // The first frame sets the move and seven turn, about 9 degrees. From 6 or 8 away that
        // passes the cup by roughly 1 to 1.3, so the ball cannot drop in and end the roll early.
        c.hw.step(8);
        c.hw.input().queue_touch(0, ws::TouchPhase::Ended, {1240, 360});
        c.hw.step();
        const ws::Vector3 from = c.ball();
        c.swipe(640, 100, 640, 370); // strength 1.5 x 270 / 360: a little strong, past the hole
        ASSERT_TRUE(c.run_until([&] { return c.gc->Swing == kFollowing; }, 15.0));
        bool always = true;
        // The clock bound ends the loop should the ball never stop; the state check after it then
        // fails instead of the test hanging.
        while (c.gc->Swing == kFollowing && c.now() < 60.0) {
            c.hw.step();
            always = always && c.gb->BallStopV == k.stopV;
        }
        c.hw.step();
        EXPECT_TRUE(always) << k.dist;
        EXPECT_EQ(c.gc->Swing, kAddress) << k.dist << ": stopped and set up again";
        EXPECT_GT(ws::Vector3::distance(from, c.ball()), k.dist) << "past the hole";
    }
}

TEST(GolfBall, ElevenSlowStepsEndTheShot) {
    Course c;
    lie_short_of_cup(c, 0, 3.0f);
    c.hw.input().queue_touch(0, ws::TouchPhase::Began, {1240, 360});
    c.hw.step(8);
    c.hw.input().queue_touch(0, ws::TouchPhase::Ended, {1240, 360});
    c.hw.step();
    // 80 pixels is just over the 72 a swing needs, and gives a strength of 1.5 x 80 / 360 = 0.33.
    c.swipe(640, 100, 640, 180); // a soft putt that stops short
    int last = 0;
    ASSERT_TRUE(c.run_until([&] {
        // Noted on every look while the camera follows, because the step that ends the shot also
        // leaves this state; the last count seen is therefore the one before the end.
        if (c.gc->Swing == kFollowing) last = c.gb->BallSlowCount;
        return c.gc->Swing == kAddress;
    }, 30.0));
    EXPECT_EQ(last, 10) << "ten slow steps keep the camera following; the eleventh ends the shot";
}

// Hole 1 played by the watch: the drive stays on the fairway, the second
// shot finds the green, the third is holed.
TEST(GolfTexts, OnGreenShowsOnlyAtAddressAfterTheGreenWasTouched) {
    Course c(ws::Platform::Device, true);
    const auto green = [&] { return c.hw.label("/Canvas/Panel_Shot/m_Green"); };
    EXPECT_EQ(green(), "");
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Wood"), "Wood");
    ASSERT_TRUE(c.watch_swing(0.0f));
    c.hw.step();
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Nice Shot");
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Wood"), "") << "no club while the ball is under way";
    ASSERT_TRUE(c.shot_done());
    EXPECT_EQ(green(), "") << "the drive stopped on the fairway";
    ASSERT_TRUE(c.watch_swing(0.0f));
    ASSERT_TRUE(c.shot_done());
    ASSERT_EQ(c.gc->Swing, kAddress);
    ASSERT_TRUE(c.texts->GreenAble) << "the second shot found the green";
    EXPECT_TRUE(ws::Log::contains("OnGreen"));
    c.hw.step();
    EXPECT_EQ(green(), "On Green");
    ASSERT_TRUE(c.watch_swing(0.0f));
    c.hw.step();
    EXPECT_EQ(green(), "") << "not while the ball is under way";
    ASSERT_TRUE(c.shot_done());
    ASSERT_EQ(c.gc->Swing, kHoled);
    c.hw.step();
    EXPECT_EQ(green(), "") << "gone once holed";
    EXPECT_FALSE(c.texts->GreenAble);
}

TEST(GolfMiniMap, FollowsThePlayerAndScalesToTheDistance) {
    Course c;
    ws::GameObject& cam = *c.hw.find(S::kMapCamera);
    ws::Camera& lens = *cam.get_component<ws::Camera>();
    EXPECT_TRUE(lens.orthographic);
    // FlagDist 40: the map shows 44 up and down, the markers are 8 across.
    c.gc->FlagDist = 40.0f;
    // The distance set by hand has to last through this step, which holds because the ball is at
    // rest at address.
    c.hw.step();
    // The orthographic size is half the view's height. 44 is the distance plus a tenth, so a flag
    // 40 away up the map still lies 4 inside the edge; the marker size of 8 is a fifth of the
    // distance.
    EXPECT_FLOAT_EQ(lens.orthographic_size, 44.0f);
    EXPECT_FLOAT_EQ(c.map->player->local_scale().x, 8.0f);
    for (ws::Transform* f : c.map->flag) EXPECT_FLOAT_EQ(f->local_scale().y, 8.0f);
    const ws::Vector3 marker = c.map->player->position();
    // The camera takes only the marker's x and z; its height is fixed, since in an orthographic
    // view the zoom comes from the size and not from the distance.
    EXPECT_FLOAT_EQ(cam.transform().position().x, marker.x);
    EXPECT_FLOAT_EQ(cam.transform().position().z, marker.z);
    EXPECT_FLOAT_EQ(cam.transform().position().y, S::kMapHeight);
    // Looking straight down.
    EXPECT_NEAR(cam.transform().forward().y, -1.0f, 1e-5f);
    for (int i = 0; i < S::kHoles; ++i) {
        EXPECT_EQ(c.map->flag[static_cast<size_t>(i)]->game_object().active_self(), i == 0) << i;
    }
}

} // namespace

namespace {

using namespace golf_test;
using namespace golf_swing;

// The call after a shot follows its quality under every control; "Nice
// Shot" never follows a careless swing.
TEST(GolfCalls, TheShotIsCalledByItsQualityUnderEveryControl) {
    struct Case {
        const char* what;
        ws::Platform platform;
        bool watch;
        std::function<void(Course&)> swing;
        const char* call;
    };
    // The swipes in numbers, with strength as 1.5 x length / 360: 240 pixels give 1.0; 680 give
    // 2.83, far over the cap; 120 give 0.5. The drifting one is 253 long, strength 1.05 and so
    // still in the sweet spot, but leans -80 / 240 = -0.33, which leaves only the hook to call.
    const Case cases[] = {
        {"a straight swipe of a third of the height", ws::Platform::Device, false,
         [](Course& c) { c.swipe(640, 100, 640, 340); }, "Nice Shot"},
        {"the whole height", ws::Platform::Device, false, [](Course& c) { c.swipe(640, 20, 640, 700); },
         "Over-swing"},
        {"a sixth of the height", ws::Platform::Device, false, [](Course& c) { c.swipe(640, 100, 640, 220); },
         "Too weak"},
        {"a swipe drifting left", ws::Platform::Device, false, [](Course& c) { c.swipe(640, 100, 560, 340); },
         "Hook"},
        {"Down held into the sweet spot", ws::Platform::Desktop, false,
         [](Course& c) {
             c.hw.key_down(ws::KeyCode::Down);
             c.hw.step(76);
             c.hw.key_up(ws::KeyCode::Down);
             c.hw.step();
         },
         "Nice Shot"},
        {"Down held to the top of the meter", ws::Platform::Desktop, false,
         [](Course& c) {
             c.hw.key_down(ws::KeyCode::Down);
             // At 0.8 / 60 a frame the meter reaches about 1.17, past the sweet spot but just
             // short of its top of 1.2.
             c.hw.step(89);
             c.hw.key_up(ws::KeyCode::Down);
             c.hw.step();
         },
         "Over-swing"},
        {"an arm whipped through to level", ws::Platform::Device, true, [](Course& c) { c.watch_swing(0.0f); },
         "Nice Shot"},
        {"an arm whipped through as high as it goes", ws::Platform::Device, true,
         [](Course& c) { c.watch_swing(5.0f); }, "Over-swing"},
    };
    for (const Case& k : cases) {
        Course c(k.platform, k.watch);
        k.swing(c);
        // The swipes and keys only start a swing, so the test waits for the club to meet the ball;
        // watch_swing has already come that far when it returns.
        ASSERT_TRUE(c.run_until([&] { return c.gc->Swing == kLeaving; }, 3.0)) << k.what;
        EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), k.call) << k.what;
    }
}

TEST(GolfTouch, ASwipeTooShortToSwingSaysSo) {
    Course c;
    c.swipe(640, 100, 640, 150); // a fourteenth of the height
    EXPECT_EQ(c.gc->Swing, kAddress);
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Swipe longer");
    c.run_for(Golf_Controller::kCallSeconds + 0.1);
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "") << "said for a while";
    // A tap has no length at all, unlike the 50 pixels above. It lands mid-screen, away from the
    // edges that turn the aim.
    c.hw.tap(640, 360);
    c.hw.step();
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "") << "a tap is no try at a swing";
}

TEST(GolfBall, OutOfBoundsCostsAPenaltyStrokeAndIsSaid) {
    Course c;
    const ws::Vector3 tee = c.ball();
    c.gc->Stroke = 1;
    c.gb->transform().set_position({Golf_Controller::kBoundsMaxX + 10.0f, 0.1f, 0.0f});
    // No ball is hit: the ball is placed 10 beyond the bound with one stroke counted, and the
    // controller is put straight into the state that prepares the next shot, where the bounds are
    // checked.
    c.gc->Swing = kNextShot;
    c.hw.step();
    EXPECT_EQ(c.gc->Stroke, 2);
    EXPECT_LT(ws::Vector3::distance(c.ball(), tee), 1e-3f) << "played again from where it was hit";
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), "Out of bounds: +1");
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/StokeText"), "3");
}

// The aim gauge's needle leans the way the line is turned from the hole.
TEST(GolfAim, TheGaugeShowsTheAim) {
    Course c;
    ws::Transform& needle = c.hw.find("/Canvas/Game/Aim/RotX")->transform();
    EXPECT_NEAR(needle.local_euler_angles().z, 0.0f, 0.5f) << "facing the hole";
    c.hw.input().queue_touch(0, ws::TouchPhase::Began, {40, 360});
    c.hw.step(31); // thirty frames of turning left
    c.hw.input().queue_touch(0, ws::TouchPhase::Ended, {40, 360});
    c.hw.step();
    const float aim = c.gc->AimDegrees();
    EXPECT_NEAR(aim, -30.0f * Golf_Player::kTurnSpeed / 60.0f, 1.0f) << "turned left";
    // Thirty frames turn the aim by -40 degrees and the needle stands at +40: a positive z
    // rotation leans to the left, so the signs are opposite.
    EXPECT_NEAR(ws::mathf::delta_angle(0.0f, needle.local_euler_angles().z), -aim, 0.5f);
}

// The records get holes holed: none for entering, one per hole dropped.
TEST(GolfRecords, HolesHoledAreBankedNotHolesEntered) {
    Course c(ws::Platform::Device, true);
    // A second of play before the check, so that anything banked on entering would have shown by
    // now.
    c.run_for(1.0);
    EXPECT_EQ(Graph_Manager::GolfS, 0.0f) << "entering the course holes nothing";
    const S::Hole& h = S::kCourse[0];
    // The ball is put 3 from the cup on the line to the tee, raised by its radius so that it rests
    // on the ground and not in it.
    c.gb->transform().set_position(h.cup + (h.tee - h.cup).normalized() * 3.0f + ws::Vector3{0, S::kBallRadius, 0});
    c.gb->BallReset();
    // Comes after the move, because the set-up aims from where the ball lies.
    c.gc->ResetPos();
    c.hw.step();
    ASSERT_TRUE(c.watch_swing(0.0f));
    ASSERT_TRUE(c.shot_done());
    ASSERT_EQ(c.gc->Swing, kHoled);
    c.hw.step();
    EXPECT_EQ(Graph_Manager::GolfS, 1.0f);
}

} // namespace
