/*
 * Flattens the canvas trees into lists in draw order. Root canvases are picked and sorted first,
 * then each is walked from its own object down, with group, pose, rotation and frame handed from
 * parent to child, and an entry is written for each enabled graphic met. Pointer raycasts read
 * those entries as they are, while the renderer's path turns them into draw items, mixes in
 * control tints and leaves out what would not show.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"
#include "engine/ui/canvas_frame.h"
#include "engine/ui/panel_pose.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace ws {

namespace {

// Passed by value down the walk, so what one child adds to it never reaches its siblings.
struct WalkState {
    GroupState group;
    float pose_alpha = 1.0f;
    float rotation = 0.0f;
    CanvasFrame frame;
};

void walk(GameObject& o, Canvas* canvas, WalkState state, std::vector<CanvasEntry>& out) {
    if (!o.active_self() || o.is_destroyed()) return;
    o.for_each_component<CanvasGroup>([&state](const CanvasGroup& g) {
        if (!g.enabled()) return;
        // Restarts from a default group before this group's own values are applied, so the group
        // still counts itself. Otherwise alphas multiply down the tree: 0.5 above 0.4 scales a
        // graphic by 0.2, and one false flag above holds for everything below.
        if (g.ignore_parent_groups) state.group = GroupState{};
        state.group.alpha *= mathf::clamp01(g.alpha);
        state.group.interactable = state.group.interactable && g.interactable;
        state.group.blocks_raycasts = state.group.blocks_raycasts && g.blocks_raycasts;
    });
    state.pose_alpha *= mathf::clamp01(panel_pose(o).alpha);
    // The canvas's own object already has its frame from root_canvas_frame, so it is not derived a
    // second time. For the others, the parent's frame must still be in state when the child's is
    // computed from it.
    if (&o != &canvas->game_object()) {
        state.rotation += o.transform().local_euler_angles().z;
        state.frame = child_canvas_frame(o, state.frame);
    }
    const Rect rect = state.frame.rect();
    o.for_each_component<Graphic>([&](Graphic& gr) {
        if (gr.enabled()) out.push_back({&gr, canvas, rect, state.frame.ppu, state.group, state.pose_alpha, state.rotation});
    });
    // No hook runs during the walk, so the children cannot change under it.
    for (Transform* c : o.transform().children()) walk(c->game_object(), canvas, state, out);
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

namespace draw_list_detail {

// The result is in one of two places. With up to kInlineCanvases roots it is the first count slots
// of inline_out; beyond that, overflow holds the whole sorted list and inline_out must be ignored.
// The caller passes overflow in empty, since its emptiness tells the two cases apart.
void sorted_root_canvases(World& world, Canvas** inline_out, size_t& count, std::vector<Canvas*>& overflow) {
    count = 0;
    world.for_each_object_of_type<Canvas>([&](Canvas& c) {
        if (!c.enabled() || Canvas::root_of(c.game_object()) != &c) return;
        if (count < kInlineCanvases) {
            inline_out[count++] = &c;
            return;
        }
        // The 33rd canvas moves the 32 gathered so far over first, so that overflow is complete
        // and in creation order before the stable sort.
        if (overflow.empty()) overflow.assign(inline_out, inline_out + count);
        overflow.push_back(&c);
    });
    const auto by_order = [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; };
    if (!overflow.empty()) {
        std::stable_sort(overflow.begin(), overflow.end(), by_order);
        return;
    }
    // Insertion sort: stable, so ties keep creation order; lists are short.
    for (size_t i = 1; i < count; ++i) {
        // With orders 0, 5, 5, 2 the last canvas shifts both fives right and lands second, giving
        // 0, 2, 5, 5. The strict comparison stops at an equal order.
        Canvas* c = inline_out[i];
        size_t j = i;
        for (; j > 0 && by_order(c, inline_out[j - 1]); --j) inline_out[j] = inline_out[j - 1];
        inline_out[j] = c;
    }
}

} // namespace draw_list_detail

std::vector<Canvas*> root_canvases_in_order(World& world) {
    std::vector<Canvas*> out;
    for_each_root_canvas(world, [&out](Canvas& c) { out.push_back(&c); });
    return out;
}

void canvas_entries(World& world, std::vector<CanvasEntry>& out) {
    out.clear();
    const Vector2 screen = screen_size(world);
    for_each_root_canvas(world, [&](Canvas& c) {
        // A fresh state per root keeps group alpha and rotation from carrying over to the next
        // canvas.
        WalkState start;
        start.frame = root_canvas_frame(c, screen);
        walk(c.game_object(), &c, start, out);
    });
}

std::vector<CanvasEntry> canvas_entries(World& world) {
    std::vector<CanvasEntry> out;
    canvas_entries(world, out);
    return out;
}

std::vector<DrawItem> collect_draw_items(World& world) {
    const std::vector<CanvasEntry> entries = canvas_entries(world);
    // Gathered before the items because a control may tint a graphic on another object. If two
    // enabled controls name the same graphic, the later one found wins.
    std::map<const Graphic*, Color> tints;
    for (Selectable* s : world.find_objects_of_type<Selectable>()) {
        if (!s->enabled()) continue;
        if (const Graphic* g = s->graphic()) tints[g] = s->tint();
    }
    std::vector<DrawItem> out;
    out.reserve(entries.size());
    for (const CanvasEntry& e : entries) {
        GameObject& o = e.graphic->game_object();
        DrawItem d;
        d.object = &o;
        d.rect = e.rect;
        d.rotation = e.rotation;
        d.canvas_sort_order = e.canvas->sort_order;
        Color c = e.graphic->color;
        if (const auto it = tints.find(e.graphic); it != tints.end()) c = times(c, it->second);
        // Colour alpha 0.8 under a group at 0.5 and a panel at 0.5 ends as 0.2; red, green and
        // blue keep their values.
        c.a *= e.group.alpha * e.pose_alpha;
        d.color = c;
        if (const auto* img = e.graphic->as<Image>()) {
            d.kind = DrawItem::Kind::Image;
            d.sprite = img->sprite();
            d.image_type = img->type;
            d.fill_method = img->fill_method;
            d.fill_origin = img->fill_origin;
            d.fill_clockwise = img->fill_clockwise;
            // Other image types get 1, so the test for an empty fill below cannot drop them.
            d.fill_amount = img->type == Image::Type::Filled ? img->fill_amount() : 1.0f;
            d.preserve_aspect = img->preserve_aspect;
            if (d.fill_amount <= 0.0f) continue;
        } else if (const auto* raw = e.graphic->as<RawImage>()) {
            d.kind = DrawItem::Kind::RawImage;
            d.texture = raw->texture();
            d.uv_rect = raw->uv_rect;
        } else if (const auto* txt = e.graphic->as<Text>()) {
            const Vector2 ppu = e.ppu;
            d.kind = DrawItem::Kind::Text;
            d.text = txt->text;
            // Font size follows the vertical scale: 24 units at 1.5 pixels per unit become 36
            // pixels.
            d.font_size = static_cast<float>(txt->font_size) * ppu.y;
            d.alignment = txt->alignment;
            d.bold = txt->bold;
            d.shadow = txt->shadow;
            d.shadow_color = txt->shadow_color;
            // The shadow fades with groups and panels but does not take the control's tint, which
            // went into the main colour alone.
            d.shadow_color.a *= e.group.alpha * e.pose_alpha;
            d.shadow_offset = {txt->shadow_distance.x * ppu.x, txt->shadow_distance.y * ppu.y};
            d.outline = txt->outline;
            if (d.text.empty()) continue;
        } else {
            continue; // a graphic kind the renderer does not know
        }
        // Text with a fully transparent face is still drawn while its shadow is visible.
        if (d.color.a <= 0.0f && !(d.shadow && d.shadow_color.a > 0.0f)) continue;
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace ws
