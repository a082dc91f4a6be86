/*
 * Fades the parts of a figure whose screen rectangles overlap that of a chosen set of shapes. The
 * parts and their built alphas are gathered once at the start, so the colours must still be as
 * built and Behind already filled by then. Each late update takes one lens, joins the boxes of
 * Face into one, and tests every part against it. Depth plays no part beyond the near-plane cut:
 * overlap on the screen is enough. The fade's progress lives in the shapes' own alpha, which is
 * read back and moved a step each frame.
 */
#include "src/sports/boxing/SeeThrough.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/viewer_space.h"

namespace {

// Points on each primitive's outline in its own units (MeshRenderer's
// sizes): a box's corners; a round shape's extremes along its axes (a
// capsule's two end caps), whose screen box is the shape's own, where a
// bounding cube's corners would reach well beyond it close to the lens.
constexpr float kCap = 0.5f; // a unit capsule's end caps stand this far from its middle
constexpr std::array<ws::Vector3, 8> kBoxPoints{{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                                 {0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                                 {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}};
constexpr std::array<ws::Vector3, 6> kSpherePoints{
    {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {0, 0, -0.5f}, {0, 0, 0.5f}}};

} // namespace

void SeeThrough::start() {
    const auto shapes = game_object().get_components_in_children<ws::MeshRenderer>(true);
    parts_.clear();
    parts_.reserve(shapes.size());
    for (ws::MeshRenderer* s : shapes) {
        // Shapes in Behind are switched by their visible flag instead, so they get no entry here
        // and their alpha is left alone.
        if (std::find(Behind.begin(), Behind.end(), s) == Behind.end()) parts_.push_back({s, s->color.a});
    }
}

bool SeeThrough::LensOf(ws::World& world, Lens& lens) {
    const ws::Camera* camera = ws::Camera::main(world);
    const ws::Input* input = ws::Input::of(world);
    // A zero height would divide by zero in the aspect below. On false the lens is left as the
    // caller passed it.
    if (!camera || !input || input->screen_width() <= 0 || input->screen_height() <= 0) return false;
    const bool viewer = input->viewer_active();
    // A viewer draws each eye into half the window through its own lens.
    lens.width = static_cast<float>(input->screen_width()) * (viewer ? 0.5f : 1.0f);
    lens.height = static_cast<float>(input->screen_height());
    lens.view = camera->view_matrix();
    const float aspect = lens.width / lens.height;
    lens.view_projection = (viewer ? camera->projection_matrix(aspect, ws::kViewerFieldOfView)
                                   : camera->projection_matrix(aspect)) *
                           lens.view;
    lens.near_clip = camera->near_clip_plane;
    return true;
}

ws::Vector3 SeeThrough::Lens::operator()(ws::Vector3 world_point) const {
    const ws::Vector3 v = ws::project_to_viewport(view_projection, view, world_point);
    return {v.x * width, v.y * height, v.z};
}

bool SeeThrough::ScreenBox(const Lens& lens, const ws::MeshRenderer& shape, ws::Rect& box) {
    const ws::Transform& t = shape.game_object().transform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    const auto add = [&](ws::Vector3 local) {
        const ws::Vector3 p = lens(t.transform_point(local));
        // Points at or nearer than the near plane have no usable projection, so a shape that
        // straddles it is boxed from its remaining points.
        if (p.z <= lens.near_clip) return; // behind the lens
        // The first accepted point sets all four edges; otherwise the starting zeros would stretch
        // the box to the screen's corner.
        x0 = any ? std::min(x0, p.x) : p.x;
        x1 = any ? std::max(x1, p.x) : p.x;
        y0 = any ? std::min(y0, p.y) : p.y;
        y1 = any ? std::max(y1, p.y) : p.y;
        any = true;
    };
    switch (shape.primitive) {
    case ws::Primitive::Sphere:
        for (const ws::Vector3& p : kSpherePoints) add(p);
        break;
    case ws::Primitive::Capsule:
        for (const float cap : {-kCap, kCap}) {
            // Caps at -0.5 and 0.5 with extremes 0.5 further out make the capsule reach from -1 to
            // 1 in y.
            for (const ws::Vector3& p : kSpherePoints) add({p.x, p.y + cap, p.z});
        }
        break;
    case ws::Primitive::Cylinder:
        for (const ws::Vector3& p : kBoxPoints) add({p.x, p.y * 2.0f, p.z});
        break;
    case ws::Primitive::Plane:
        for (const ws::Vector3& p : kBoxPoints) add({p.x * 10.0f, 0.0f, p.z * 10.0f});
        break;
    case ws::Primitive::Box:
        for (const ws::Vector3& p : kBoxPoints) add(p);
        break;
    }
    // With no point accepted this is an empty box at the origin, so callers must go by the result.
    box = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

bool SeeThrough::FaceBox(const Lens& lens, ws::Rect& box) const {
    bool any = false;
    for (const ws::MeshRenderer* shape : Face) {
        ws::Rect r;
        if (!shape || !ScreenBox(lens, *shape, r)) continue;
        // The caller's box may hold anything, so the first shape in view replaces it and later
        // ones widen it.
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
        box = {x0, y0, std::max(box.x_max(), r.x_max()) - x0, std::max(box.y_max(), r.y_max()) - y0};
    }
    if (!any) return false;
    // With a margin of 0.15, a box at x 200 and 100 wide becomes x 185 and 130 wide, keeping its
    // middle.
    box = {box.x - box.width * kFaceMargin, box.y - box.height * kFaceMargin, box.width * (1.0f + 2.0f * kFaceMargin),
           box.height * (1.0f + 2.0f * kFaceMargin)};
    return true;
}

void SeeThrough::late_update() {
    Lens lens;
    if (!LensOf(world(), lens)) return;
    ws::Rect face;
    const bool faceShown = FaceBox(lens, face);
    // Fades on the frame clock, so a held game still shows what it covers.
    const float step = world().time().unscaled_delta_time / kFadeSeconds * (1.0f - kAlpha);
    bool faded = false;
    for (Part& part : parts_) {
        ws::Rect r;
        // The order matters: ScreenBox fills r before the overlap test reads it, and is skipped
        // when no face is in view.
        const bool covers = faceShown && part.shape->drawn() && ScreenBox(lens, *part.shape, r) &&
                            r.overlaps(face);
        // The minimum keeps a part built fainter than kAlpha from turning more solid when it
        // covers the face.
        const float target = covers ? std::min(part.solid, kAlpha) : part.solid;
        float& a = part.shape->color.a;
        // Clamping to the target stops any overshoot and lands exactly on solid, which the
        // comparison below needs to see the fade as over.
        a = a < target ? std::min(target, a + step) : std::max(target, a - step);
        faded = faded || a < part.solid;
    }
    // One part still short of its built alpha keeps all of these hidden, so they return only when
    // the last has recovered.
    for (ws::MeshRenderer* shape : Behind) shape->visible = !faded;
}
