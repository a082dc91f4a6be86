// The ball's flight, bounces and point decision, the "Coin" interruption,
// the target markers, the characters' hit-point choice, chase, swing and
// serve, and the camera fitter, on the court "Tennis_P3".

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/CameraAspectRatioScaler.h"
#include "src/sports/tennis/Tennis_Ball.h"
#include "src/sports/tennis/Tennis_Pool.h"
#include "src/sports/tennis/Tennis_Tarket.h"
#include "tests/src/sports/tennis/court_fixture.h"

namespace {

using tennis_test::Court;

// Returns null between balls. Look the ball up again after each point rather than keeping the
// pointer, because a served ball is a new spawn.
Tennis_Ball* live_ball(Court& court) {
    ws::GameObject* o = court.world().find_with_tag("Ball");
    return o ? o->get_component<Tennis_Ball>() : nullptr;
}

// Ten seconds cover the 4 s hold before the first serve. On timeout the result is null, so callers
// assert on it before touching the ball.
Tennis_Ball* wait_for_serve(Court& court) {
    court.run_until([&] { return live_ball(court) != nullptr; }, 10.0);
    return live_ball(court);
}

size_t markers(Court& court) { return court.world().find_objects_of_type<Tennis_Tarket>().size(); }

// Nobody swings; where the ball ends decides the point 4.5 s after the serve.
TEST(TennisBall, TimeoutDecidesThePoint) {
    struct Case {
        const char* name;
        // The three outcomes are a lost point (Miss), no point at all, and a won point (Count).
        // Only the lost one holds play.
        float distBz; // replaces the shot's length, so the ball ends where wanted
        int count, miss;
        bool held; // a lost point holds play
    };
    for (const Case& c : {Case{"far behind the baseline", -40.0f, 0, 1, true},
                          Case{"short of the baseline", -8.8f, 0, 0, false},
                          Case{"on the opponent's side", 6.0f, 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        Court court(1);
        Tennis_Ball* ball = wait_for_serve(court);
        ASSERT_NE(ball, nullptr);
        const double served = court.now();
        // BLPos changes when a racket hits the ball, so an unchanged value at the end shows that
        // the flight alone decided the point.
        const ws::Vector3 lastContact = court.tc->BLPos;
        // Overwriting the shot after the serve leaves its timing alone and makes the three cases
        // differ only in length.
        ball->DistBx = 0.0f;
        ball->DistBz = c.distBz;
        ASSERT_TRUE(court.run_until([&] { return live_ball(court) == nullptr; }, 6.0));
        EXPECT_NEAR(court.now() - served, Tennis_Ball::kFlightSeconds, 0.05);
        EXPECT_EQ(court.tc->BLPos, lastContact) << "no racket touched it";
        EXPECT_EQ(court.tc->Count, c.count);
        EXPECT_EQ(court.tc->Miss, c.miss);
        EXPECT_EQ(Graph_Manager::TennisS, static_cast<float>(c.count));
        EXPECT_EQ(court.tc->BallStop, c.held);
        EXPECT_EQ(court.tp->transform().position(), Tennis_Controller::kPlayerStart);
        // The serve needs one more frame after the old ball is gone. In the held case that same
        // frame must bring no ball.
        court.step();
        EXPECT_EQ(live_ball(court) != nullptr, !c.held) << "an undecided or won point is served again at once";
    }
}

TEST(TennisBall, BouncesLowerAndSlowTheArc) {
    Court court(1);
    Tennis_Ball* ball = wait_for_serve(court);
    ASSERT_NE(ball, nullptr);
    // Starting values are kept because each bounce rewrites all three fields.
    const float mh = court.tc->Mh, ma = court.tc->Ma, mp = court.tc->Mp;
    EXPECT_FLOAT_EQ(mp, ma * 0.0051f);
    ws::NullAudioBackend* audio = ws::AudioSystem::of(court.world())->recording();
    const std::string bounce = ball->Tennis_BallBounce->name();
    // Counted from here, so bounce sounds played earlier don't matter.
    const size_t before = audio->count(bounce);
    // The threshold lies between the first and second bounce: with Mh cut to a third each time,
    // one bounce leaves mh / 3, still above mh / 8, and two leave mh / 9, just below it. The wait
    // therefore ends on the second bounce, before a third can change the values.
    ASSERT_TRUE(court.run_until([&] { return court.tc->Mh < mh / 8.0f; }, 4.0)) << "two bounces";
    EXPECT_FLOAT_EQ(court.tc->Mh, mh / 9.0f);
    // Over the two bounces Mp is halved twice and Ma grows by 1.5 twice, 1.5 * 1.5 = 2.25.
    EXPECT_FLOAT_EQ(court.tc->Mp, mp / 4.0f);
    EXPECT_FLOAT_EQ(court.tc->Ma, ma * 2.25f);
    EXPECT_EQ(audio->count(bounce), before + 2);
    EXPECT_GT(court.world().find_objects_of_type<ws::ParticleBurst>().size(), 0u) << "dust where it landed";
}

// A ball in a "Coin" zone holds play and shows the countdown again, but
// flies on, times out and may still score; the hold ends 4 s after the
// ball was last in the zone.
TEST(TennisBall, CoinZoneInterruptsThePoint) {
    Court court(1);
    Tennis_Ball* ball = wait_for_serve(court);
    ASSERT_NE(ball, nullptr);
    const double served = court.now();
    ball->DistBx = 0.0f;
    ball->DistBz = 6.0f; // it ends on the opponent's side
    ws::GameObject* coin = court.hw.find("Coin_L");
    // The zone is moved onto the ball instead of steering the ball into it, so its own place must
    // be put back afterwards.
    const ws::Vector3 stands = coin->transform().position();
    court.run_for(1.0);
    coin->transform().set_position({0.0f, 2.0f, 0.0f}); // over the court, a second into the flight
    court.step(3);
    coin->transform().set_position(stands);
    court.step();
    // Taken one frame after the zone has moved away, since the hold is timed from the last contact
    // with it and not from the first.
    const double left = court.now();
    EXPECT_TRUE(court.tc->BallStop);
    EXPECT_NEAR(Load_Text_Tennis::ReadyTime, 3.0f, 0.05f);
    EXPECT_EQ(court.hw.label("m_Ready"), "Ready");
    EXPECT_EQ(court.hw.label("TimeText"), "3");
    ASSERT_TRUE(court.run_until([&] { return live_ball(court) == nullptr; }, 6.0));
    // Still measured from the serve: the interruption neither shortens nor extends the flight.
    EXPECT_NEAR(court.now() - served, Tennis_Ball::kFlightSeconds, 0.05);
    EXPECT_EQ(court.tc->Count, 1);
    // The zone was left a little over 1 s after the serve, so the hold ends a little over 5 s
    // after it. The ball is gone at 4.5 s, which leaves roughly half a second without one, well
    // inside this wait.
    ASSERT_TRUE(court.run_until([&] { return live_ball(court) != nullptr; }, 2.0));
    EXPECT_NEAR(court.now() - left, Tennis_Controller::kHoldSeconds, 0.05);
}

// Three markers per ball, gone when the ball ends, also when the next ball
// is spawned in the same frame (a racket contact); hit effects at contacts.
TEST(TennisTarget, MarkersLiveAsLongAsTheirBall) {
    Court court(1);
    ASSERT_NE(wait_for_serve(court), nullptr);
    court.step();
    EXPECT_EQ(markers(court), 3u);
    int contacts = 0;
    bool hit_effect = false;
    bool had_ball = true;
    // A change of BLPos is how the loop below recognises a racket contact, on either side of the
    // net.
    ws::Vector3 last = court.tc->BLPos;
    const double until = court.now() + 40.0;
    while (court.now() < until) {
        court.key_player_frame(ws::KeyCode::Left);
        if (!(court.tc->BLPos == last)) {
            ++contacts;
            last = court.tc->BLPos;
        }
        // Latched, because the effect need not be present in the frame where the loop ends.
        hit_effect = hit_effect || court.hw.find(scenes::TennisScene::kHitEffect) != nullptr;
        ASSERT_LE(markers(court), 3u) << "at " << court.now();
        // A ball's markers go in the frame after it ends.
        const bool ball = live_ball(court) != nullptr;
        // Markers are required to be gone only when two samples in a row saw no ball, which allows
        // them the one frame they need to clear.
        if (!ball && !had_ball) {
            EXPECT_EQ(markers(court), 0u) << "at " << court.now();
        }
        had_ball = ball;
    }
    EXPECT_GE(contacts, 4) << "a rally with racket contacts on both sides";
    EXPECT_TRUE(hit_effect);
    // This count passes true, unlike markers(), so it takes in the pooled ones too. Six is two
    // sets of three: one being given back while the next is taken. A larger number would mean that
    // new markers are created for every ball.
    EXPECT_LE(court.world().find_objects_of_type<Tennis_Tarket>(true).size(), 6u) << "markers are reused";
}

TEST(TennisTarget, AnyMarkerStopsTheRun) {
    Court court(1);
    court.step();
    court.tc->BallClear = false; // as while a ball flies: markers stay
    court.tp->Arrive = false;
    // The run is set up by hand as a unit direction and a distance of 2 m, matching the marker
    // placed 2 m along x.
    court.tp->targetMove = {1.0f, 0.0f, 0.0f};
    court.tp->targetDist = 2.0f;
    const ws::Vector3 start = court.tp->transform().position();
    Tennis_Pool::spawn_in(court.world(), scenes::TennisScene::kTargetTemplate, start + ws::Vector3{2.0f, 1.0f, 0.0f},
                          ws::Quaternion::identity());
    ASSERT_TRUE(court.run_until([&] { return court.tp->Arrive; }, 2.0));
    const float stopped = court.tp->transform().position().x;
    EXPECT_GT(stopped - start.x, 1.0f);
    EXPECT_LT(stopped - start.x, 2.0f) << "it stops on reaching the marker, short of its centre";
    // Half a minute of frames isn't needed; thirty steps are enough to show that the player
    // doesn't creep on after arriving.
    court.step(30);
    EXPECT_EQ(court.tp->transform().position().x, stopped);
}

TEST(TennisCharacters, HitPointChoice) {
    using V = ws::Vector3;
    struct Case {
        const char* name;
        V p, h1, h2, h3, expect;
    };
    const V p{0, 0, -9};
    // With the player at z = -9 the distances in the first case are 6, 4 and 2 m, so the third
    // point wins. In the second they are 3, 1.5 and about 6 m: the third is over 4 m farther than
    // the second and loses. In the last case the later points are nearer, at 1.5 and 2 m against 5
    // m, but both lie behind z = -10, so the first is kept.
    for (const Case& c : {
             Case{"the third within 3 m extra", p, {0, 0, -3}, {0, 0, -5}, {0, 0, -7}, {0, 0, -7}},
             Case{"the second within 2 m extra", p, {0, 0, -6}, {0, 0, -7.5f}, {6, 0, -9.5f}, {0, 0, -7.5f}},
             Case{"the first when it is nearest by far", p, {0, 0, -8.5f}, {9, 0, -9}, {-9, 0, -9}, {0, 0, -8.5f}},
             Case{"all behind z = -10: the first", p, {1, 0, -10.5f}, {2, 0, -11}, {3, 0, -12}, {1, 0, -10.5f}},
             Case{"a later point behind z = -10 is skipped", p, {0, 0, -4}, {0, 0, -10.5f}, {0, 0, -11}, {0, 0, -4}},
         }) {
        const HitPointChoice h = HitPointChoice::choose(c.p, c.h1, c.h2, c.h3);
        EXPECT_EQ(h.NearDist, c.expect) << c.name;
        EXPECT_NEAR(h.targetDist, V::distance(c.p, c.expect), 1e-5f) << c.name;
        // targetMove is a pure direction; the length is carried by targetDist alone.
        EXPECT_NEAR(h.targetMove.magnitude(), 1.0f, 1e-5f) << c.name;
    }
}

TEST(TennisCharacters, OpponentChaseSpeedByLevel) {
    struct Case {
        int level;
        bool near;
        float speed;
    };
    // A distant hit point doubles the level's speed: level 1 goes from 3 to 6, and level 5 from 10
    // to 20.
    for (const Case& c : {Case{1, true, 3.0f}, Case{1, false, 6.0f}, Case{2, true, 9.0f}, Case{3, true, 10.0f},
                          Case{5, false, 20.0f}}) {
        Court court(c.level);
        court.step();
        const ws::Vector3 p = court.te->transform().position();
        // Hit points near the opponent, or far away on the other side.
        const ws::Vector3 h = c.near ? p + ws::Vector3{1.0f, 0.0f, -1.0f} : ws::Vector3{0.0f, 0.06f, -5.0f};
        // With all three points equal, the hit-point choice can't affect the result. The near
        // offset (1, 0, -1) is about 1.4 m away.
        court.tc->HEndPos1 = court.tc->HEndPos2 = court.tc->HEndPos3 = h;
        // The ball is 5 m to the larger-x side, which makes the expected movement positive.
        court.tc->BallPos = {p.x + 5.0f, 0.5f, 0.0f};
        court.te->Arrive = false;
        court.step();
        // Read after the step, so it is the frame time that the movement used.
        const float dt = court.world().time().delta_time;
        EXPECT_NEAR(court.te->transform().position().x - p.x, c.speed * dt, 1e-4f) << c.level << " " << c.near;
        EXPECT_EQ(court.te->transform().position().z, p.z) << "it moves along x only";
        EXPECT_EQ(court.te->AniP, c.near ? 1 : 3);
    }
}

TEST(TennisCharacters, SwingLocksTheAnimationForOneSecond) {
    for (const bool arrived : {true, false}) {
        Court court(1);
        court.step();
        court.tc->BallClear = false; // no shot planning, which clears Arrive
        Tennis_Player* tp = court.tp;
        // The hit point is 2 m to the smaller-x side, which selects stroke animation 5.
        tp->NearDist = tp->transform().position() + ws::Vector3{-2.0f, 0.0f, 0.0f};
        tp->Arrive = arrived;
        tp->Swing_Ani(1);
        EXPECT_EQ(tp->AniP, 5) << "a stroke to the smaller-x side";
        EXPECT_EQ(court.tc->Ah, 1.0f);
        ws::Animator* anim = tp->game_object().get_component<ws::Animator>();
        // 0.9 s is just inside the one-second lock, and the 0.2 s that follow step just past it.
        court.run_for(0.9);
        tp->PlayAni(3);
        EXPECT_EQ(anim->get_integer("Tai"), 5) << "locked during the swing";
        EXPECT_TRUE(tp->SwingR);
        court.run_for(0.2);
        EXPECT_FALSE(tp->SwingR);
        // Once unlocked, the animator shows 0 for a player who has arrived and 3 for one still on
        // the way.
        EXPECT_EQ(anim->get_integer("Tai"), arrived ? 0 : 3);
    }
}

// The serve plays 3 s into every hold: at the start and after a lost point.
TEST(TennisCharacters, ServeThreeSecondsIntoTheHold) {
    Court court(1);
    // The two waits bracket the serve: nothing at 2.9 s, animation 12 by 3.1 s.
    court.run_for(2.9);
    EXPECT_NE(court.te->AniP, 12);
    court.run_for(0.2);
    EXPECT_EQ(court.te->AniP, 12);

    Tennis_Ball* ball = wait_for_serve(court);
    ASSERT_NE(ball, nullptr);
    // Sends the ball far behind the baseline, which loses the point and starts a new hold.
    ball->DistBz = -40.0f;
    ASSERT_TRUE(court.run_until([&] { return court.tc->Miss == 1; }, 6.0));
    const double lost = court.now();
    // If AniP still held 12 from the first serve, this wait would end at once and the timing check
    // below would fail.
    ASSERT_TRUE(court.run_until([&] { return court.te->AniP == 12; }, 5.0));
    EXPECT_NEAR(court.now() - lost, Tennis_Enemy::kServeDelay, 0.05);
}

TEST(TennisCamera, FitsTheScreenShape) {
    struct Case {
        ws::Vector2 reference;
        int width, height;
        float f;
    };
    // The factor is 1 - reference ratio / screen ratio. For 1600x720 that is 1 - 1.778 / 2.222 =
    // 0.2, for a square screen 1 - 16/9, about -0.78, which moves the camera the other way. A zero
    // reference gives no correction.
    for (const Case& c : {Case{{16, 9}, 1280, 720, 0.0f}, Case{{16, 9}, 1600, 720, 0.2f},
                          Case{{16, 9}, 720, 720, 1.0f - 16.0f / 9.0f}, Case{{0, 0}, 1600, 720, 0.0f}}) {
        Court court(1);
        // The size changes after the court has loaded, so the fitter has to follow a running
        // screen and not only its starting one.
        court.hw.input().set_screen_size(c.width, c.height);
        auto* fitter = court.hw.component<CameraAspectRatioScaler>("Main Camera");
        ASSERT_NE(fitter, nullptr);
        fitter->ReferenceResolution = c.reference;
        court.step(2);
        const ws::Transform& t = fitter->transform();
        const ws::Vector3 z = fitter->ZoomFactor;
        // The shift is taken from OriginPosition along the camera's own axes, so repeated frames
        // give the same place and don't add up.
        const ws::Vector3 expect =
            fitter->OriginPosition + (t.forward() * z.z + t.right() * z.x + t.up() * z.y) * c.f;
        EXPECT_NEAR(ws::Vector3::distance(t.position(), expect), 0.0f, 1e-4f) << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(CameraAspectRatioScaler::correction({16, 9}, 1600, 720), 0.2f);
}

// A landing ball lifts chalk only where it touches a line (the ball's radius
// counts): on the baselines, all four sidelines, the service lines and the
// centre line, and not in the boxes, the alleys or beyond the lines' ends.
TEST(TennisCourt, ChalkFliesOnlyFromTheLines) {
    using L = scenes::TennisLayout;
    struct Case {
        float x, z;
        bool line;
    };
    const float touch = L::kLineWidth * 0.5f + L::kBallRadius - 0.01f;
    const float miss = L::kLineWidth * 0.5f + L::kBallRadius + 0.01f;
    const Case cases[] = {
        {0.0f, -L::kHalfLength + touch, true},       {2.0f, L::kHalfLength, true},
        {-L::kHalfWidth - touch, 3.0f, true},        {L::kHalfWidth - 1.0f, -7.0f, true},
        {1.5f, L::kServiceLine, true},               {touch, -2.0f, true},
        {0.0f, -L::kHalfLength + miss, false},       {2.0f, 3.0f, false},
        {-L::kHalfWidth + 0.5f, 3.0f, false},        {L::kHalfWidth + 0.5f, L::kServiceLine, false},
        {0.0f, L::kServiceLine + 1.0f, false},       {-L::kHalfWidth, L::kHalfLength + 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(L::on_a_line(c.x, c.z), c.line) << c.x << ", " << c.z;
}

// Whatever the swings did to the zoom (a rally played in the middle draws
// it towards 0), the play area stays in the picture at every shape: both
// baselines' doubles corners, and a player who ran a metre beyond the
// doubles line at the near baseline, feet to head. In a viewer the picture
// is one eye's, half the window's width.
TEST(TennisCamera, ThePlayAreaStaysInFrameAtEveryShape) {
    struct Case {
        int width, height;
        bool viewer;
    };
    const float out = scenes::TennisLayout::kHalfWidth + 1.0f;
    const float base = scenes::TennisLayout::kHalfLength;
    const ws::Vector3 points[] = {{-scenes::TennisLayout::kHalfWidth, 0, -base}, {scenes::TennisLayout::kHalfWidth, 0, -base},
                                  {-scenes::TennisLayout::kHalfWidth, 0, base},  {scenes::TennisLayout::kHalfWidth, 0, base},
                                  {-out, 0, -base}, {out, 0, -base}, {-out, 1.8f, -base}, {out, 1.8f, -base}};
    for (const Case& c : {Case{1280, 720, false}, Case{720, 1280, false}, Case{1024, 1024, false}, Case{1280, 720, true}}) {
        for (const bool nudged : {false, true}) {
            Court court(1);
            court.hw.input().set_screen_size(c.width, c.height);
            court.hw.input().set_viewer_active(c.viewer);
            auto* fitter = court.hw.component<CameraAspectRatioScaler>("Main Camera");
            ASSERT_NE(fitter, nullptr);
            if (nudged) fitter->ZoomFactor = ws::Vector3::zero();
            court.step(2);
            const ws::Camera* cam = fitter->game_object().get_component<ws::Camera>();
            const int w = c.viewer ? c.width / 2 : c.width;
            for (const ws::Vector3 p : points) {
                const ws::Vector3 s = cam->world_to_screen_point(p, w, c.height);
                EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.x <= static_cast<float>(w) && s.y >= 0 &&
                            s.y <= static_cast<float>(c.height))
                    << c.width << "x" << c.height << (c.viewer ? " viewer" : "") << (nudged ? " nudged" : "") << ": ("
                    << p.x << ", " << p.y << ", " << p.z << ") at " << s.x << ", " << s.y;
            }
        }
    }
}

} // namespace
