// The view over the boxer's shoulder: the opponent's face stays in sight
// between the HUD and the note lane at every screen shape, the boxer at
// rest never covers it, and a part that comes over it in a punch is drawn
// see-through while it does.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "src/sports/boxing/SeeThrough.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;

struct Shape {
    int width, height;
    bool viewer = false; // one eye of the viewer, its head ahead
};

class BoxingView : public ::testing::TestWithParam<Shape> {};

TEST_P(BoxingView, FaceClearOfTheBoxerAndSeenThroughAnyPartOverIt) {
    const Shape s = GetParam();
    Ring ring(ws::Platform::Device, s.width, s.height, s.viewer);
    ring.notes->NoteActive = false;
    ring.hw.run_for(0.5);
    const SeeThrough* see = ring.hw.component<SeeThrough>(names::kBoxer);
    ASSERT_NE(see, nullptr);
    SeeThrough::Lens lens;
    ASSERT_TRUE(SeeThrough::LensOf(ring.hw.world(), lens));

    // At rest the placement alone keeps the face clear: nothing is faded.
    ws::Rect face;
    ASSERT_TRUE(see->FaceBox(lens, face));
    if (!s.viewer) { // the viewer's canvas stands in the world, not on the screen
        const float laneTop = ws::screen_rect_of(*ring.hw.find(names::kNoteLane)).y_max();
        const float platesFoot = std::min(ws::screen_rect_of(*ring.hw.find(names::kComboLabel)).y,
                                          ws::screen_rect_of(*ring.hw.find(names::kClockLabel)).y);
        EXPECT_GT(face.y, laneTop) << "the face stands above the note lane";
        EXPECT_LT(face.y_max(), platesFoot) << "and below the score, combo and clock";
    }
    EXPECT_GT(face.x, 0.0f);
    EXPECT_LT(face.x_max(), lens.width);
    for (const SeeThrough::Part& p : see->parts()) {
        ws::Rect r;
        if (SeeThrough::ScreenBox(lens, *p.shape, r)) {
            EXPECT_FALSE(r.overlaps(face)) << p.shape->game_object().name() << " covers the face at rest";
        }
        EXPECT_EQ(p.shape->color.a, p.solid);
    }

    // Every punch: whatever covers the face is see-through on that frame,
    // and solid again once the punch is over.
    int faded = 0;
    for (int hand = punch::kLeftStraight; hand <= punch::kLast; ++hand) {
        ring.bc->Hand = hand;
        for (int frame = 0; frame < 70; ++frame) {
            ring.hw.step();
            ASSERT_TRUE(see->FaceBox(lens, face));
            for (const SeeThrough::Part& p : see->parts()) {
                ws::Rect r;
                if (!SeeThrough::ScreenBox(lens, *p.shape, r) || !r.overlaps(face)) continue;
                EXPECT_LT(p.shape->color.a, p.solid) << p.shape->game_object().name() << " in punch " << hand;
                ++faded;
            }
        }
    }
    EXPECT_GT(faded, 0) << "some punch does cross the face";
    ring.hw.run_for(1.0);
    for (const SeeThrough::Part& p : see->parts()) EXPECT_EQ(p.shape->color.a, p.solid);
    for (const ws::MeshRenderer* hidden : see->Behind) EXPECT_TRUE(hidden->visible);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoxingView,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{1024, 1024}, Shape{1280, 720, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.viewer ? "_viewer" : "");
                         });

} // namespace
