#pragma once
// The canvas in draw order: canvases by ascending sort order (ties in
// creation order), each walked depth first in hierarchy order, so later
// siblings lie on top. The renderer draws these items in order; the event
// system hits the last one under the pointer first.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ws {

class World;
class GameObject;

// One graphic as the walk found it, with what the objects above it say.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;               // screen pixels, y from the bottom
    Vector2 ppu{1, 1};       // pixels per canvas unit at the graphic
    GroupState group;        // canvas groups above (alpha, interactable, blocks)
    float pose_alpha = 1.0f; // animated panels above
    float rotation = 0.0f;   // degrees about the screen normal, accumulated
};

std::vector<Canvas*> root_canvases_in_order(World& world);
// The same without a list, for the frame's paths: fn(Canvas&) for each.
template <class Fn>
void for_each_root_canvas(World& world, Fn&& fn);

std::vector<CanvasEntry> canvas_entries(World& world);
// Into a list the caller keeps (cleared first), so its storage is reused.
void canvas_entries(World& world, std::vector<CanvasEntry>& out);

struct DrawItem {
    enum class Kind { Image, Text, RawImage };

    Kind kind = Kind::Image;
    GameObject* object = nullptr;
    Rect rect;             // screen pixels, y from the bottom
    Color color;           // with group and pose alpha and the control's tint
    float rotation = 0.0f; // degrees, counter-clockwise about the rect centre
    int canvas_sort_order = 0;

    // Image.
    std::shared_ptr<Sprite> sprite; // null: a plain rectangle of the colour
    Image::Type image_type = Image::Type::Simple;
    Image::FillMethod fill_method = Image::FillMethod::Horizontal;
    Image::FillOrigin fill_origin = Image::FillOrigin::Left;
    bool fill_clockwise = true;
    float fill_amount = 1.0f;
    bool preserve_aspect = false;

    // RawImage.
    std::shared_ptr<Texture> texture;
    Rect uv_rect{0, 0, 1, 1};

    // Text.
    std::string text;
    float font_size = 0.0f; // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool shadow = false;
    Color shadow_color;
    Vector2 shadow_offset; // pixels, y up
    bool outline = false;  // the shadow all round (Text::outline)
};

// What to draw this frame, back to front. Items whose alpha is 0 are kept
// out; raycasts still see their graphics.
std::vector<DrawItem> collect_draw_items(World& world);

// ---------------------------------------------------------------- inline

namespace draw_list_detail {
// Root canvases a scene has at most before the walk needs the heap.
constexpr size_t kInlineCanvases = 32;
void sorted_root_canvases(World& world, Canvas** inline_out, size_t& count, std::vector<Canvas*>& overflow);
} // namespace draw_list_detail

template <class Fn>
void for_each_root_canvas(World& world, Fn&& fn) {
    Canvas* inline_list[draw_list_detail::kInlineCanvases];
    size_t count = 0;
    std::vector<Canvas*> overflow;
    draw_list_detail::sorted_root_canvases(world, inline_list, count, overflow);
    if (!overflow.empty()) {
        for (Canvas* c : overflow) fn(*c);
        return;
    }
    for (size_t i = 0; i < count; ++i) fn(*inline_list[i]);
}

} // namespace ws
