/*
 * Checks the flat list of items the canvas system builds from a world: the order of canvases and
 * rectangles, the alpha that nested groups multiply in, and the fill, text, shadow and tint each
 * item carries. The tests set component fields directly and ask for the list again without
 * stepping a frame, so every call has to reflect the components as they stand.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

class DrawListTest : public UiWorld {
protected:
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const ws::DrawItem& d : canvas_system->draw_items(world)) out.push_back(d.object->name());
        return out;
    }
};

TEST_F(DrawListTest, CanvasesBySortOrderThenHierarchyWithGroupAlphaMultiplied) {
    ws::GameObject& front = world.create_object("Front");
    front.add_component<ws::Canvas>().sort_order = 5;
    // Made before the other boxes yet expected last in the list, because the sort order of its
    // canvas outranks creation order.
    box("Popup", {0, 0}, {100, 100}, &front);

    ws::GameObject& panel = box("Panel", {0, 0}, {400, 300});
    panel.add_component<ws::CanvasGroup>().alpha = 0.5f;
    ws::GameObject& inner = box("Inner", {0, 0}, {200, 100}, &panel);
    inner.add_component<ws::CanvasGroup>().alpha = 0.5f;
    inner.get_component<ws::Image>()->color = ws::Color{1, 0, 0, 0.8f};
    box("Sibling", {0, 0}, {50, 50});

    EXPECT_EQ(names(), (std::vector<std::string>{"Panel", "Inner", "Sibling", "Popup"}));
    const auto items = canvas_system->draw_items(world);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2. Red stays at 1, so the alpha
    // is not multiplied into the colour channels.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.8f * 0.25f);
    EXPECT_EQ(items[1].color.r, 1.0f);

    // Transparent, hidden and inactive things are not drawn.
    inner.get_component<ws::CanvasGroup>()->alpha = 0;
    // Each item drops out by a different route: a group alpha of zero, an inactive object, a
    // disabled image. Panel lies outside Inner's group and stays.
    world.find("Sibling")->set_active(false);
    world.find("Popup")->get_component<ws::Image>()->set_enabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Panel"}));
}

TEST_F(DrawListTest, ItemsCarryFillTextAndTint) {
    input->set_screen_size(1600, 1200);
    auto& bar = *box("Bar", {0, 0}, {100, 10}).get_component<ws::Image>();
    bar.type = ws::Image::Type::Filled;
    bar.fill_method = ws::Image::FillMethod::Radial360;
    bar.set_fill_amount(0.25f);
    ws::GameObject& label = world.create_object("Label", &canvas_object->transform());
    label.add_component<ws::RectTransform>();
    auto& text = label.add_component<ws::Text>();
    text.text = "Strike";
    text.font_size = 30;
    text.shadow = true;
    text.shadow_distance = {1, -1};
    ws::GameObject& b = box("Btn", {0, 200}, {100, 40});
    b.add_component<ws::Button>().interactable = false;

    const auto items = canvas_system->draw_items(world);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, ws::DrawItem::Kind::Image);
    EXPECT_EQ(items[0].fill_method, ws::Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(items[0].fill_amount, 0.25f);
    // 100 x 10 units become 200 x 20 pixels centred on (800, 600), so the corner is at 800 - 100
    // and 600 - 10.
    EXPECT_EQ(items[0].rect, (ws::Rect{700, 590, 200, 20}));
    EXPECT_EQ(items[1].kind, ws::DrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Strike");
    EXPECT_FLOAT_EQ(items[1].font_size, 60); // canvas scale 2
    EXPECT_EQ(items[1].shadow_offset, (ws::Vector2{2, -2}));
    EXPECT_EQ(items[1].color, ws::Color::black());
    // A disabled button is drawn in its disabled colour.
    EXPECT_EQ(items[2].color, (ws::ColorBlock{}.disabled));

    // A fill of zero removes the item altogether instead of leaving an empty one, so only the
    // label and the button remain.
    bar.set_fill_amount(0);
    EXPECT_EQ(canvas_system->draw_items(world).size(), 2u);
}

} // namespace
} // namespace wstest
