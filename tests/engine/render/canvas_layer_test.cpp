// The canvas as drawn: images as triangles covering their fill, labels as
// text boxes, in the canvas's order.

#include <gtest/gtest.h>

#include "engine/render/canvas_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/overlay.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

// Sums half the cross product of two edges for each three vertices. The absolute value makes
// winding irrelevant, and overlapping triangles count twice, so a fill that covers the same spot
// two times comes out too large.
float area(const std::vector<ws::CanvasVertex>& v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const ws::Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// The rectangle is x, y, width, height: it spans x 100 to 300 and y 50 to 150, with its centre at
// (200, 100) and an area of 20000. The checks below rely on these numbers.
ws::DrawItem filled(ws::Image::FillMethod method, ws::Image::FillOrigin origin, float amount, bool clockwise = true) {
    ws::DrawItem d;
    d.kind = ws::DrawItem::Kind::Image;
    d.rect = {100, 50, 200, 100};
    d.image_type = ws::Image::Type::Filled;
    d.fill_method = method;
    d.fill_origin = origin;
    d.fill_amount = amount;
    d.fill_clockwise = clockwise;
    return d;
}

TEST(CanvasLayer, FilledImagesCoverTheirFillOfTheRectangle) {
    using M = ws::Image::FillMethod;
    using O = ws::Image::FillOrigin;
    struct Case {
        M method;
        O origin;
        float amount;
        bool clockwise;
    };
    // Covers both bar directions from both ends, and radial fills from all four sides, one of them
    // anticlockwise. The 0.999 case is a nearly closed circle, where the last sliver is easily
    // lost or wrapped round to nothing.
    const Case cases[] = {{M::Horizontal, O::Left, 0.25f, true}, {M::Horizontal, O::Right, 0.6f, true},
                          {M::Vertical, O::Bottom, 0.5f, true},  {M::Vertical, O::Top, 0.1f, true},
                          {M::Radial360, O::Top, 0.125f, true},  {M::Radial360, O::Bottom, 0.7f, false},
                          {M::Radial360, O::Left, 0.999f, true}, {M::Radial360, O::Right, 0.3f, true}};
    for (const Case& c : cases) {
        const ws::CanvasDraw d = ws::canvas_draw_of(filled(c.method, c.origin, c.amount, c.clockwise));
        // The tolerance of 200 is 1% of the full area. The radial eighth should cover 2500, the
        // triangle from the centre to the top middle to the corner (100 by 50, halved). A true 45
        // degree edge would meet the top at x = 250 and cover only 1250, so the angle has to
        // stretch with the rectangle.
        EXPECT_NEAR(area(d.vertices), 200.0f * 100.0f * c.amount, 200.0f)
            << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " " << c.amount;
        for (const ws::CanvasVertex& v : d.vertices) {
            // The bounds are the rectangle grown by 0.1 on each side, to allow for rounding at the
            // edges.
            EXPECT_TRUE((ws::Rect{99.9f, 49.9f, 200.2f, 100.2f}).contains(v.position));
        }
    }
    // Where the fill lies: a right-origin bar keeps its right end.
    const ws::CanvasDraw right = ws::canvas_draw_of(filled(M::Horizontal, O::Right, 0.5f));
    // Area alone would accept a fill at the wrong end. The right half starts at x = 200.
    for (const ws::CanvasVertex& v : right.vertices) EXPECT_GE(v.position.x, 199.9f);
    // A radial eighth from the top, clockwise, lies right of the centre line, above the middle.
    const ws::CanvasDraw eighth = ws::canvas_draw_of(filled(M::Radial360, O::Top, 0.125f));
    // y grows upwards here, so above the middle means y of at least 100.
    for (const ws::CanvasVertex& v : eighth.vertices) {
        EXPECT_GE(v.position.x, 199.9f);
        EXPECT_GE(v.position.y, 99.9f);
    }
}

TEST(CanvasLayer, SpriteUvsRotationAndPreservedAspect) {
    ws::DrawItem d;
    d.kind = ws::DrawItem::Kind::Image;
    d.rect = {0, 0, 100, 100};
    auto tex = std::make_shared<ws::Texture>("sheet", 64, 32);
    // The sprite is the right half of a 64 pixel wide sheet, so its u runs from 32/64 = 0.5 to 1.
    d.sprite = std::make_shared<ws::Sprite>(ws::Sprite{"half", tex, {32, 0, 32, 32}});
    d.preserve_aspect = true;
    const ws::CanvasDraw c = ws::canvas_draw_of(d);
    ASSERT_EQ(c.vertices.size(), 6u);
    EXPECT_EQ(c.texture.width, 64);
    EXPECT_EQ(c.texture.rgba.get(), &tex->rgba()); // shared, not copied
    // Each starts at the opposite end of the range, so the first vertices replace them.
    float umin = 1, umax = 0;
    for (const ws::CanvasVertex& v : c.vertices) {
        umin = std::min(umin, v.uv.x);
        umax = std::max(umax, v.uv.x);
    }
    EXPECT_FLOAT_EQ(umin, 0.5f);
    EXPECT_FLOAT_EQ(umax, 1.0f);

    // A 2:1 sprite in a 100 by 100 rectangle keeps its full width and shrinks to 50 high.
    d.sprite = std::make_shared<ws::Sprite>(ws::Sprite{"wide", tex, {0, 0, 64, 32}});
    EXPECT_NEAR(area(ws::canvas_draw_of(d).vertices), 100.0f * 50.0f, 0.5f);

    // Aspect is switched off first so that the quad fills the square again; a 100 by 50 quad would
    // put its turned corner somewhere else. About the centre (50, 50), the corner (0, 0) goes to
    // (100, 0).
    d.preserve_aspect = false;
    d.rotation = 90;
    const ws::CanvasDraw turned = ws::canvas_draw_of(d);
    // The first corner (bottom left) turns to the bottom right about the centre.
    EXPECT_NEAR(turned.vertices[0].position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(turned.vertices[0].position.y, 0.0f, 1e-3f);
}

TEST(CanvasLayer, FrameCarriesLabelsAndImagesInCanvasOrder) {
    wstest::RenderWorld w;
    ws::GameObject& canvas = w.world.create_object("Canvas");
    canvas.add_component<ws::Canvas>();
    ws::GameObject& panel = w.world.create_object("Panel", &canvas.transform());
    panel.add_component<ws::RectTransform>().set_size({300, 100});
    panel.add_component<ws::Image>().color = ws::Color(0, 0, 1, 1);
    ws::GameObject& title = w.world.create_object("Title", &panel.transform());
    ws::Text& t = title.add_component<ws::Text>();
    t.text = "Wristsports";
    t.font_size = 48;
    t.color = ws::Color::white();

    const ws::CanvasLayer& layer = w.frame().canvas;
    ASSERT_EQ(layer.items.size(), 2u);
    EXPECT_EQ(layer.items[0].kind, ws::CanvasDraw::Kind::Triangles);
    // The parent's image comes before the child's text, so the text is painted over it.
    EXPECT_EQ(layer.items[0].object, &panel);
    const ws::CanvasDraw* label = layer.find_text("Wristsports");
    ASSERT_NE(label, nullptr);
    // The label takes the panel's rectangle: 300 by 100 centred on a 1280 by 720 screen starts at
    // 640 - 150 = 490 and 360 - 50 = 310.
    EXPECT_EQ(label->box, (ws::Rect{490, 310, 300, 100}));
    EXPECT_FLOAT_EQ(label->font_size, 48.0f);
}

} // namespace

namespace {

// A score card drawn in the overlay pass, as the bowling game's is.
struct ScoreCard : ws::Component {
    std::string_view type_name() const override { return "ScoreCard"; }
    // Overlay rectangles are measured from the top of the screen, while the recorded draws are
    // measured from the bottom.
    void on_gui() override {
        ws::Overlay* o = ws::CanvasSystem::overlay_of(world());
        o->box({10, 20, 200, 50}, "Frame 1");
        o->label({10, 80, 200, 30}, "X 9 /");
    }
};

TEST(CanvasLayer, OverlayBoxesAndLabelsAreDrawnOverTheCanvasFromTheTop) {
    ws::World world;
    ws::Input& input = world.add_system<ws::Input>();
    // The screen height is needed to turn overlay rectangles over, so it is set before the step
    // that draws them.
    input.set_screen_size(1280, 720);
    world.add_system<ws::CanvasSystem>();
    ws::RenderSystem& render = world.add_system<ws::RenderSystem>(nullptr);
    render.set_keep_frames(true);
    world.create_object("Card").add_component<ScoreCard>();
    world.step(1.0f / 60.0f);

    const ws::CanvasLayer& layer = render.last_frame().canvas;
    const ws::CanvasDraw* frame = layer.find_text("Frame 1");
    const ws::CanvasDraw* marks = layer.find_text("X 9 /");
    // Stops here if either text is missing, since both pointers are dereferenced below.
    ASSERT_TRUE(frame && marks);
    // 20 px from the top is 700 from the bottom; padding 4 inside the box.
    EXPECT_EQ(frame->box, (ws::Rect{14, 654, 192, 42}));
    EXPECT_EQ(frame->alignment, ws::TextAnchor::UpperCenter);
    EXPECT_FALSE(frame->wrap);
    EXPECT_TRUE(marks->wrap);
    // The box's dark background comes just before its text.
    const ws::CanvasDraw& background = layer.items[0];
    // There is no canvas in this world, so the box's background is the first item of the layer.
    ASSERT_EQ(background.kind, ws::CanvasDraw::Kind::Triangles);
    EXPECT_LT(background.color.a, 1.0f);
    // The padding moves only the text; the background keeps the full 200 by 50.
    EXPECT_NEAR(area(background.vertices), 200.0f * 50.0f, 0.01f);
}

} // namespace
