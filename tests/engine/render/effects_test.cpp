// Trails and particle bursts: what they record over game time, and the
// triangles a camera draws of them.

#include <gtest/gtest.h>

#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using ws::Vector3;

// Runs one trail through moving, paused, resting and switched off, in that order; each part starts
// from the points the one before left behind.
TEST(Trail, FollowsTheObjectForItsTimeAndWaitsWhileGameTimeStands) {
    wstest::RenderWorld w;
    w.camera("Cam", {0, 0, -10});
    ws::GameObject& ball = w.world.create_object("Ball");
    ws::TrailRenderer& trail = ball.add_component<ws::TrailRenderer>();
    trail.time = 0.5f;
    // The ball is moved before each frame, so the newest point is the last position set, 29 * 0.1
    // = 2.9.
    for (int i = 0; i < 30; ++i) {
        ball.transform().set_position({i * 0.1f, 0, 0});
        w.frame();
    }
    // Half a second at 60 frames a second, one point a frame.
    EXPECT_NEAR(static_cast<double>(trail.points().size()), 31.0, 1.5);
    EXPECT_FLOAT_EQ(trail.points().back().position.x, 2.9f);
    // Two triangles between each pair of points, in the camera's pass.
    EXPECT_EQ(w.render.last_frame().passes[0].effects.size(), (trail.points().size() - 1) * 6);

    // Paused game time: the trail stays as it is.
    const size_t kept = trail.points().size();
    w.world.time().time_scale = 0.0f;
    // 60 frames are a full second, twice the trail's time, so a trail that aged by frames or real
    // time would be empty by now.
    for (int i = 0; i < 60; ++i) w.frame();
    EXPECT_EQ(trail.points().size(), kept);

    // Resting object: the tail fades off, no new points pile up.
    w.world.time().time_scale = 1.0f;
    for (int i = 0; i < 60; ++i) w.frame();
    EXPECT_LE(trail.points().size(), 1u);

    // No frame is run after this: switching the object off has to clear the points at once.
    ball.set_active(false);
    EXPECT_TRUE(trail.points().empty());
}

TEST(Trail, RibbonNarrowsAndFadesTowardsTheTail) {
    wstest::RenderWorld w;
    w.camera("Cam", {0, 0, -10});
    ws::GameObject& ball = w.world.create_object("Ball");
    ws::TrailRenderer& trail = ball.add_component<ws::TrailRenderer>();
    trail.time = 1.0f;
    trail.start_width = 0.4f;
    trail.end_width = 0.0f;
    trail.start_color = ws::Color(1, 1, 0, 1);
    trail.end_color = ws::Color(1, 1, 0, 0);
    // 20 frames last a third of a second, less than the trail's time of 1, so no point has expired
    // and the tail is only partly faded.
    for (int i = 0; i < 20; ++i) {
        ball.transform().set_position({i * 0.2f, 0, 0});
        w.frame();
    }
    const auto& fx = w.render.last_frame().passes[0].effects;
    // Guards the size() - 6 below, which would wrap round to a huge unsigned index on a shorter
    // list.
    ASSERT_GE(fx.size(), 6u);
    // The last quad is at the head: full width across (y), opaque.
    const ws::ColorVertex& head = fx.back();
    float head_span = 0;
    // The trail runs along x and the camera looks along z, so the width lies in y. A width of 0.4
    // reaches 0.2 to each side of y = 0.
    for (size_t i = fx.size() - 6; i < fx.size(); ++i) head_span = std::max(head_span, std::fabs(fx[i].position.y));
    EXPECT_NEAR(head_span, 0.2f, 0.01f);
    EXPECT_GT(head.color.a, 0.9f);
    EXPECT_LT(fx.front().color.a, head.color.a);
}

TEST(ParticleBurst, FliesOutFadesAndRemovesItsObjectWhenDone) {
    wstest::RenderWorld w;
    w.camera("Cam", {0, 0, -10});
    // The template sets up only the burst; its place comes from the position given to instantiate,
    // which the particle distances below are measured from.
    w.world.resources().add_template("HitSpark", [](ws::World& world) -> ws::GameObject& {
        ws::GameObject& o = world.create_object("HitSpark");
        ws::ParticleBurst& b = o.add_component<ws::ParticleBurst>();
        b.count = 12;
        b.lifetime = 0.5f;
        return o;
    });
    ws::GameObject* spark = w.world.instantiate("HitSpark", {2, 1, 0}, ws::Quaternion::identity());
    ASSERT_NE(spark, nullptr);
    w.frame();
    w.frame();
    const ws::ParticleBurst* b = spark->get_component<ws::ParticleBurst>();
    ASSERT_EQ(b->particles().size(), 12u);
    float spread = 0;
    for (const ws::Particle& p : b->particles()) spread = std::max(spread, Vector3::distance(p.position, {2, 1, 0}));
    EXPECT_GT(spread, 0.0f);
    EXPECT_LT(spread, 0.2f);
    // Each particle is drawn as two triangles, 72 vertices in all.
    EXPECT_EQ(w.render.last_frame().passes[0].effects.size(), 12u * 6u);
    const float alpha_early = b->current_color().a;

    // After these frames 22 have run, about 0.37 s of the 0.5 s lifetime, so the burst still
    // exists and b may be read.
    for (int i = 0; i < 20; ++i) w.frame();
    EXPECT_LT(b->current_color().a, alpha_early);
    // Now 42 frames, 0.7 s, have run and the object is gone. spark and b dangle from here on,
    // which is why the check looks the object up by name.
    for (int i = 0; i < 20; ++i) w.frame();
    EXPECT_EQ(w.world.find("HitSpark"), nullptr);
}

// Both worlds start from seed 7 and run one step. If the burst took even one number from the
// world's random source, the next value would differ between them.
TEST(ParticleBurst, DoesNotDrawFromTheGamesRandomSource) {
    auto dice_after_burst = [](bool with_burst) {
        ws::World world(7);
        if (with_burst) world.create_object("Spark").add_component<ws::ParticleBurst>();
        world.step(1.0f / 60.0f);
        return world.random().value();
    };
    EXPECT_EQ(dice_after_burst(true), dice_after_burst(false));
}

} // namespace
