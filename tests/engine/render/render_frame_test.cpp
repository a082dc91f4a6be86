// What a frame draws: cameras in depth order with their viewports, the
// shapes each sees and where they land, the viewer's two eyes.

#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using ws::Eye;
using ws::Primitive;
using ws::Vector3;

// Checks the projection against numbers worked out by hand, then against the camera's own
// world_to_screen_point, so drawing and picking agree on where a thing is.
TEST(RenderFrame, PerspectiveCameraPlacesTheCubeWhereTheEyeSeesIt) {
    wstest::RenderWorld w;
    ws::Camera& cam = w.camera("Main Camera", {0, 1.5f, -6});
    w.shape("Red Cube", Primitive::Box, {0, 0.5f, 0});
    const ws::RenderFrame& f = w.frame();
    ASSERT_EQ(f.passes.size(), 1u);
    const ws::CameraPass& p = f.passes[0];
    EXPECT_EQ(p.viewport, (ws::Rect{0, 0, 1280, 720}));
    ASSERT_NE(p.find_mesh("Red Cube"), nullptr);
    // 1 m below the eye at 6 m with a 60 degree view: 1/6/tan(30) of the half height.
    const Vector3 px = p.world_to_pixel({0, 0.5f, 0});
    EXPECT_NEAR(px.x, 640.0f, 0.5f);
    // This comes to about 256: the cube sits some 104 pixels below the middle of the screen, with
    // y growing upwards.
    EXPECT_NEAR(px.y, 360.0f * (1.0f - 1.0f / 6.0f / std::tan(30.0f * ws::kDeg2Rad)), 0.5f);
    // z is the distance in front of the camera in metres, not a depth buffer value.
    EXPECT_NEAR(px.z, 6.0f, 1e-4f);
    const Vector3 same = cam.world_to_screen_point({0, 0.5f, 0}, 1280, 720);
    EXPECT_NEAR(same.x, px.x, 1e-3f);
    EXPECT_NEAR(same.y, px.y, 1e-3f);
    // Right of the camera is right on screen; behind it is negative distance.
    EXPECT_GT(p.world_to_pixel({1, 1.5f, 0}).x, 640.0f);
    EXPECT_LT(p.world_to_pixel({0, 1.5f, -10}).z, 0.0f);
}

// The parent is moved, turned and scaled so that a mistake in any of the three shows in the
// result. The scales multiply to (2, 6, 2): the local point (0, 1, 0) must land 6 m above the
// arm's centre.
TEST(RenderFrame, ModelMatrixFollowsTheHierarchyAndLossyScale) {
    wstest::RenderWorld w;
    w.camera("Cam", {0, 0, -10});
    ws::GameObject& parent = w.world.create_object("Rig");
    parent.transform().set_position({1, 2, 3});
    parent.transform().set_euler_angles({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    ws::GameObject& arm = w.world.create_object("Arm", &parent.transform());
    arm.transform().set_local_position({0.5f, 0, 0});
    arm.transform().set_local_scale({1, 3, 1});
    arm.add_component<ws::MeshRenderer>(Primitive::Capsule, ws::Color::white());
    const ws::MeshDraw* m = w.frame().passes[0].find_mesh("Arm");
    ASSERT_NE(m, nullptr);
    // The origin checks the position alone, the second point the tall axis, and the third mixes
    // all axes, so swapped or mirrored ones are caught.
    for (const Vector3 local : {Vector3{0, 0, 0}, Vector3{0, 1, 0}, Vector3{0.5f, -1, 0.5f}}) {
        const Vector3 a = m->model.transform_point(local);
        const Vector3 b = arm.transform().transform_point(local);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
}

TEST(RenderFrame, CamerasDrawInDepthOrderAndSeeOnlyWhatTheyMayDraw) {
    wstest::RenderWorld w;
    // The map camera is created first but has the greater depth, so order of creation would give
    // the wrong passes.
    ws::Camera& map = w.camera("Map", {0, 20, 0}, {90, 0, 0});
    map.orthographic = true;
    map.orthographic_size = 44;
    map.depth = 1;
    map.rect = {0.75f, 0.7f, 0.25f, 0.3f};
    map.clear_flags = ws::CameraClear::DepthOnly;
    // A mask has one bit per layer. The map sees only layer 8 and the main camera everything else,
    // so no object can appear in both.
    map.culling_mask = 1u << 8;
    ws::Camera& main = w.camera("Main", {0, 1, -5});
    main.culling_mask = ~(1u << 8);
    // A disabled camera makes no pass, which is why two are expected and not three.
    w.camera("Off", {0, 0, 0}).set_enabled(false);

    w.shape("Ball", Primitive::Sphere, {0, 0, 0});
    ws::MeshRenderer& marker = w.shape("Marker", Primitive::Cylinder, {10, 0, 0});
    marker.game_object().set_layer(8);
    // This shape and the next stand where the main camera looks; if either flag were ignored, the
    // main pass would hold more than the ball.
    w.shape("Hidden", Primitive::Box, {0, 0, 0}).visible = false;
    w.shape("Inactive", Primitive::Box, {0, 0, 0}).game_object().set_active(false);

    const ws::RenderFrame& f = w.frame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera_name, "Main");
    EXPECT_EQ(f.passes[1].camera_name, "Map");
    EXPECT_EQ(f.passes[1].clear, ws::CameraClear::DepthOnly);
    // The camera's rect holds fractions of the screen: 0.75 * 1280 = 960, 0.7 * 720 = 504, 0.25 *
    // 1280 = 320 and 0.3 * 720 = 216.
    EXPECT_EQ(f.passes[1].viewport, (ws::Rect{960, 504, 320, 216}));
    ASSERT_EQ(f.passes[0].meshes.size(), 1u);
    EXPECT_EQ(f.passes[0].meshes[0].object->name(), "Ball");
    ASSERT_EQ(f.passes[1].meshes.size(), 1u);
    EXPECT_EQ(f.passes[1].meshes[0].object->name(), "Marker");
    // Looking straight down with size 44: 44 m from the centre reaches the
    // top of the map's viewport; x is still to the right.
    const Vector3 top = f.passes[1].world_to_pixel({0, 0, 44});
    // The orthographic size is half the height seen, so 44 m fills the 108 pixels from the middle
    // of the viewport to its top.
    EXPECT_NEAR(top.y, 504.0f + 216.0f, 0.5f);
    EXPECT_NEAR(top.x, 960.0f + 160.0f, 0.5f);
    EXPECT_GT(f.passes[1].world_to_pixel({10, 0, 0}).x, 960.0f + 160.0f);
}

// Two cameras and two eyes make four passes. Each eye gets half of the 1280 pixel width at full
// height.
TEST(RenderFrame, ViewerDrawsEachCameraOncePerEyeSideBySide) {
    wstest::RenderWorld w;
    w.input.set_viewer_active(true);
    w.camera("Main", {0, 1, -5});
    ws::Camera& map = w.camera("Map", {0, 20, 0}, {90, 0, 0});
    map.orthographic = true;
    map.depth = 1;
    w.shape("Cube", Primitive::Box, {0, 1, 0});

    const ws::RenderFrame& f = w.frame();
    ASSERT_EQ(f.passes.size(), 4u);
    const ws::CameraPass* left = f.find_pass("Main", Eye::Left);
    const ws::CameraPass* right = f.find_pass("Main", Eye::Right);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->viewport, (ws::Rect{0, 0, 640, 720}));
    EXPECT_EQ(right->viewport, (ws::Rect{640, 0, 640, 720}));
    // The eyes are 0.064 m apart, with the left one at the smaller x.
    EXPECT_NEAR(Vector3::distance(left->eye_position, right->eye_position), 0.064f, 1e-5f);
    EXPECT_LT(left->eye_position.x, right->eye_position.x);
    // The cube straight ahead lands near each eye's centre, a little inward
    // for each eye (the parallax of two eyes).
    const Vector3 lp = left->world_to_pixel({0, 1, 0}), rp = right->world_to_pixel({0, 1, 0});
    // Each eye is 0.032 m off the centre line and 5 m from the cube. With a 60 degree view that is
    // 0.032 / 5 / tan(30) * 360, about 4 pixels: near 324 on the left and 956 on the right.
    EXPECT_GT(lp.x, 320.0f);
    EXPECT_LT(lp.x, 330.0f);
    EXPECT_LT(rp.x, 960.0f);
    EXPECT_GT(rp.x, 950.0f);
    ASSERT_EQ(f.reticles.size(), 2u);
    // There is one reticle per eye, in the middle of its half of the screen.
    EXPECT_EQ(f.reticles[0], (ws::Vector2{320, 360}));
    EXPECT_EQ(f.reticles[1], (ws::Vector2{960, 360}));
}

TEST(RenderFrame, HeadTurnsTurnPerspectiveEyesButNotTheMap) {
    wstest::RenderWorld w;
    w.input.set_viewer_active(true);
    w.camera("Main", {0, 1, -5});
    ws::Camera& map = w.camera("Map", {0, 20, 0}, {90, 0, 0});
    map.orthographic = true;
    w.shape("Cube", Primitive::Box, {0, 1, 0});
    // Copied, not referenced: the next frame may overwrite the one this matrix comes from.
    const ws::Matrix4 map_before = w.frame().find_pass("Map", Eye::Left)->view;

    w.render.turn_head(30, 0); // look right: the cube moves left in the view
    const ws::RenderFrame& f = w.frame();
    // A 30 degree turn moves the cube by half the view angle, about 360 pixels to the left of the
    // centre at 320, so 250 is an easy limit.
    EXPECT_LT(f.find_pass("Main", Eye::Left)->world_to_pixel({0, 1, 0}).x, 250.0f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(f.find_pass("Map", Eye::Left)->view.m[i], map_before.m[i]);

    w.render.turn_head(0, 200); // pitch is held short of straight down
    // 200 degrees is far over the limit, and the pitch must stop at 85 instead of wrapping round.
    EXPECT_FLOAT_EQ(w.render.head_pitch(), 85.0f);
}

// The canvas stands in the world: each eye sees its centre at the eye's own
// centre (a little inward, as two eyes see a thing 2 m off), a head turn
// moves it across the view by the turn, and a backdrop covers every eye.
TEST(RenderFrame, ViewerCanvasStandsInTheWorldAndItsBackdropCoversEachEye) {
    wstest::RenderWorld w;
    w.input.set_viewer_active(true);
    w.world.add_system<ws::CanvasSystem>();
    ws::GameObject& canvas = w.world.create_object("Canvas");
    canvas.add_component<ws::Canvas>();
    ws::GameObject& back = w.world.create_object("Back", &canvas.transform());
    back.add_component<ws::RectTransform>().set_anchors({0, 0}, {1, 1});
    back.add_component<ws::Image>();
    ws::GameObject& card = w.world.create_object("Card", &canvas.transform());
    card.add_component<ws::RectTransform>().set_size_delta({100, 100});
    card.add_component<ws::Image>();

    const ws::RenderFrame& f = w.frame();
    const ws::Vector2 field = f.placement.field;
    EXPECT_EQ(field, ws::viewer_canvas_size({1280, 720}));
    ASSERT_EQ(f.canvas.items.size(), 2u);
    EXPECT_TRUE(f.canvas.items[0].backdrop);
    EXPECT_FALSE(f.canvas.items[1].backdrop);
    const Vector3 left = ws::viewer_canvas_to_screen(f, Eye::Left, field * 0.5f);
    const Vector3 right = ws::viewer_canvas_to_screen(f, Eye::Right, field * 0.5f);
    EXPECT_NEAR(left.y, 360.0f, 0.01f);
    EXPECT_GT(left.x, 320.0f);
    EXPECT_LT(left.x, 330.0f);
    EXPECT_LT(right.x, 960.0f);
    EXPECT_GT(right.x, 950.0f);
    EXPECT_NEAR(left.z, ws::kViewerDistance, 0.01f);
    // A field pixel is an eye pixel at the centre of view.
    const float step = ws::viewer_canvas_to_screen(f, Eye::Left, field * 0.5f + ws::Vector2{1, 0}).x - left.x;
    EXPECT_NEAR(step, 1.0f, 0.01f);

    w.render.turn_head(10, 0); // look right: the canvas moves left by ten degrees
    const ws::RenderFrame& turned = w.frame();
    const float ppd = ws::viewer_pixels_per_degree({1280, 720});
    EXPECT_NEAR(ws::viewer_canvas_to_screen(turned, Eye::Left, field * 0.5f + ws::Vector2{10 * ppd, 0}).x, left.x, 0.5f);
    w.render.turn_head(-10, -10); // look up: it moves down
    EXPECT_LT(ws::viewer_canvas_to_screen(w.frame(), Eye::Left, field * 0.5f).y, 360.0f - 9.5f * ppd);
}

// A head-pose source's pitch looks up when positive; the head's pitch, like
// the mouse, turns the view down when positive.
TEST(RenderFrame, AHeadPoseSourceSetsTheHead) {
    struct Phone : ws::HeadPoseSource {
        bool fresh = true;
        bool head_pose(float& yaw, float& pitch) override {
            yaw = 370.0f;
            pitch = 20.0f;
            return fresh;
        }
    } phone;
    wstest::RenderWorld w;
    w.render.set_head_pose_source(&phone);
    const ws::ViewerHead head = w.render.poll_viewer_head();
    EXPECT_NEAR(head.yaw, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(head.pitch, -20.0f);
    EXPECT_GT(ws::viewer_gaze_direction(head).y, 0.3f) << "it looks up";
    phone.fresh = false; // no pose now: the head keeps what it had
    w.render.turn_head(5, 0);
    EXPECT_NEAR(w.render.poll_viewer_head().yaw, 15.0f, 1e-4f);
}

TEST(RenderFrame, NoCameraDrawsNoPassAndPrimitiveMeshesHaveTheirUnitSize) {
    wstest::RenderWorld w;
    w.shape("Cube", Primitive::Box, {0, 0, 0});
    // A shape without a camera to see it gives an empty frame, not an error.
    EXPECT_TRUE(w.frame().passes.empty());

    struct Case {
        Primitive p;
        Vector3 min, max;
    };
    // Capsule and cylinder are 2 units tall and 1 wide, and the plane is a flat 10 by 10. Anything
    // that sizes a shape by its scale depends on these extents.
    const Case cases[] = {{Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          {Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          {Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                          {Primitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                          {Primitive::Plane, {-5, 0, -5}, {5, 0, 5}}};
    for (const Case& c : cases) {
        const ws::PrimitiveMesh& m = ws::primitive_mesh(c.p);
        // The bounds start inside out, so the first vertex replaces both; a mesh without vertices
        // would fail the comparison instead of passing unnoticed.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const ws::MeshVertex& v : m.vertices) {
            lo = Vector3::min(lo, v.position);
            hi = Vector3::max(hi, v.position);
            // Lighting expects normals of length 1.
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f) << ws::primitive_name(c.p);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << ws::primitive_name(c.p);
            EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << ws::primitive_name(c.p);
        }
        // Indices come in threes, one triangle each, and each must name an existing vertex, or
        // drawing would read past the end of the list.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    }
}

} // namespace
