// The sky every perspective view gains from its camera's background: a day
// sky with a sun in front of the players outdoors, a dim gradient in a hall,
// nothing behind a map.

#include <gtest/gtest.h>

#include "engine/render/sky.h"
#include "tests/engine/render/render_fixture.h"

namespace {

// The plain sum of the three channels, with no weighting for the eye; it serves only to tell which
// of two colours is paler.
float brightness(ws::Color c) { return c.r + c.g + c.b; }

TEST(Sky, APerspectiveViewGainsASkyOfItsBackgroundAndAMapDoesNot) {
    wstest::RenderWorld w;
    ws::Camera& main = w.camera("Main Camera", {0, 1.5f, -6});
    EXPECT_FALSE(w.frame().passes[0].sky) << "a menu's camera with nothing to see keeps its colour";
    w.shape("Court", ws::Primitive::Plane, {0, 0, 0});
    ws::Camera& map = w.camera("Map", {0, 30, 0}, {90, 0, 0});
    map.orthographic = true;
    map.depth = 1;
    ws::Camera& overlay = w.camera("Overlay", {0, 1, 0});
    overlay.clear_flags = ws::CameraClear::DepthOnly;
    overlay.depth = 2;
    const ws::RenderFrame& f = w.frame();
    ASSERT_NE(f.find_pass("Main Camera"), nullptr);
    EXPECT_TRUE(f.find_pass("Main Camera")->sky);
    EXPECT_FALSE(f.find_pass("Map")->sky) << "a map shows its ground, not a sky";
    EXPECT_FALSE(f.find_pass("Overlay")->sky) << "drawn over what is there";
    // Compared with a direct call on the same background and the frame's own light, so this checks
    // that the pass was fed the right inputs, not what the rule decides; the cases of the next
    // test do that.
    EXPECT_EQ(f.find_pass("Main Camera")->sky_look.outdoor, ws::sky_look(main.background_color, f.light).outdoor);
}

TEST(Sky, OutdoorsAPaleHorizonUnderADeeperZenithWithTheSunInFrontIndoorsNoSun) {
    const ws::SceneLight light;
    struct Case {
        const char* name;
        ws::Color background;
        bool outdoor;
    };
    // The default blue is the brightest of the three indoor rows: its bytes sum to 247, against
    // 515 for the tennis day, so it is the indoor colour closest to being taken for a day sky.
    const Case cases[] = {
        {"the engine's default blue", ws::Color::rgb8(49, 77, 121), false},
        {"a tennis day", ws::Color::rgb8(120, 170, 225), true},
        {"a pale course sky", ws::Color::rgb8(170, 205, 240), true},
        {"a boxing hall", ws::Color::rgb8(20, 20, 28), false},
        {"a bowling alley's masking", ws::Color::rgb8(40, 30, 60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ws::SkyLook s = ws::sky_look(c.background, light);
        EXPECT_EQ(s.outdoor, c.outdoor);
        EXPECT_GT(brightness(s.horizon), brightness(s.zenith));
        if (!s.outdoor) {
            EXPECT_EQ(s.clouds, 0.0f);
            continue;
        }
        EXPECT_GT(s.sun_direction.y, 0.1f) << "above the horizon";
        EXPECT_GT(s.sun_direction.z, 0.3f) << "where the cameras look";
        // The dot product of a vector with itself is its squared length, so this asks for a unit
        // vector. That gives the bounds above a meaning as angles: y over 0.1 puts the sun more
        // than about 5.7 degrees up.
        EXPECT_NEAR(ws::Vector3::dot(s.sun_direction, s.sun_direction), 1.0f, 1e-4f);
        EXPECT_GT(s.clouds, 0.0f);
        EXPECT_LT(s.clouds, 0.6f) << "a few clouds, not overcast";
    }
}

} // namespace
