/*
 * Turns the current state of a world into a RenderFrame that a renderer can draw without searching
 * the world again. build_render_frame picks the light, orders the cameras and makes one pass per
 * eye and camera; a pass holds its viewport, its matrices, the meshes its camera sees and its
 * effects as world-space triangles. Canvas and overlay items are gathered once per frame, and
 * ViewerEyeProjection later places them in each eye's half of the screen. Passes and meshes point
 * to live cameras and game objects, so a frame must not outlive them.
 */
#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/light.h"
#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/event_system.h"

namespace ws {

namespace {

// Rectangles here are fractions of the screen. A camera at x 0.5 with width 0.5 lands, for the
// right eye, at x 0.75 with width 0.25.
Rect eye_rect(const Rect& camera_rect, Eye eye) {
    if (eye == Eye::Both) {
        return camera_rect;
    }
    // Each eye gets half the screen; the camera's rectangle is laid into
    // that half the way it lies in the whole screen.
    const float half = 0.5f;
    const float offset = eye == Eye::Left ? 0.0f : 0.5f;
    return {camera_rect.x * half + offset, camera_rect.y, camera_rect.width * half, camera_rect.height};
}

// Rounds the edges, not the size, so that rectangles sharing an edge leave no gap or overlap: on
// 101 pixels two halves become 0 to 51 and 51 to 101. Parts off the screen are clamped away, and a
// rectangle wholly outside gets size zero.
Rect to_pixels(const Rect& r, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x0 = std::round(mathf::clamp01(r.x) * w), y0 = std::round(mathf::clamp01(r.y) * h);
    const float x1 = std::round(mathf::clamp01(r.x + r.width) * w);
    const float y1 = std::round(mathf::clamp01(r.y + r.height) * h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Only the one light the world returns is considered; when it is disabled the SceneLight defaults
// stay. Intensity scales the sun's colour but not the ambient.
SceneLight find_light(const World& world) {
    SceneLight light;
    if (const DirectionalLight* l = world.find_object_of_type<DirectionalLight>()) {
        if (l->enabled()) {
            light.direction = l->transform().forward();
            light.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
            light.ambient = l->ambient;
        }
    }
    light.direction = light.direction.normalized();
    return light;
}

void collect_meshes(const World& world, const Camera& camera, CameraPass& pass) {
    for (const MeshRenderer* m : world.find_objects_of_type<MeshRenderer>()) {
        if (!m->drawn() || !camera.sees_layer(m->game_object().layer())) continue;
        const Transform& t = m->transform();
        pass.meshes.push_back({m->primitive, Matrix4::trs(t.position(), t.rotation(), t.lossy_scale()), m->color, m->lit,
                               &m->game_object(), m->blend_group});
    }
}

// Across the line of sight at a point: the side direction of a ribbon or
// the axes of a particle facing the eye.
Vector3 view_direction(const CameraPass& pass, Vector3 at) {
    // Orthographic sight lines are parallel, so each point shares the camera's forward axis, which
    // is the third row of the view matrix because the inverse of a rotation is its transpose.
    if (pass.camera && pass.camera->orthographic) {
        return Vector3{pass.view.at(2, 0), pass.view.at(2, 1), pass.view.at(2, 2)};
    }
    return (at - pass.eye_position).normalized();
}

void add_triangle(std::vector<ColorVertex>& out, ColorVertex a, ColorVertex b, ColorVertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Builds a ribbon facing the eye: each trail point gets a left and a right corner, and
// neighbouring segments share those corners, so bends stay closed. A trail of n points adds 2(n -
// 1) triangles.
void add_trail(const TrailRenderer& trail, double now, CameraPass& pass) {
    const auto& pts = trail.points();
    if (pts.size() < 2) return;
    std::vector<ColorVertex> left, right;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Inner points take their direction from both neighbours, which smooths the bend; the
        // clamped indices make the two end points use their single segment.
        const Vector3 prev = pts[i == 0 ? 0 : i - 1].position;
        const Vector3 next = pts[std::min(i + 1, pts.size() - 1)].position;
        Vector3 side = Vector3::cross(next - prev, view_direction(pass, pts[i].position));
        // The cross product vanishes when points coincide or the trail runs along the line of
        // sight, and normalizing it would give no usable side.
        if (side.sqr_magnitude() < 1e-12f) side = Vector3::up();
        const float age = trail.age_fraction(pts[i], now);
        // Width and colour follow the point's age. With widths 0.2 to 0 and age 0.25 the width is
        // 0.15, so each corner lies 0.075 from the centre line.
        const float width = mathf::lerp(trail.start_width, trail.end_width, age);
        const Color colour = Color::lerp(trail.start_color, trail.end_color, age);
        side = side.normalized() * (width * 0.5f);
        left.push_back({pts[i].position - side, colour});
        right.push_back({pts[i].position + side, colour});
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        add_triangle(pass.effects, left[i], right[i], right[i + 1]);
        add_triangle(pass.effects, left[i], right[i + 1], left[i + 1]);
    }
}

void add_particles(const ParticleBurst& burst, CameraPass& pass) {
    const Color colour = burst.current_color();
    // The first two rows of the view matrix are the camera's right and up axes in the world, so
    // the squares lie parallel to the image.
    const Vector3 right{pass.view.at(0, 0), pass.view.at(0, 1), pass.view.at(0, 2)};
    const Vector3 up{pass.view.at(1, 0), pass.view.at(1, 1), pass.view.at(1, 2)};
    for (const Particle& p : burst.particles()) {
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const ColorVertex a{p.position - r - u, colour}, b{p.position + r - u, colour};
        const ColorVertex c{p.position + r + u, colour}, d{p.position - r + u, colour};
        add_triangle(pass.effects, a, b, c);
        add_triangle(pass.effects, a, c, d);
    }
}

void collect_effects(const World& world, const Camera& camera, CameraPass& pass) {
    const double now = world.time().time;
    for (const TrailRenderer* t : world.find_objects_of_type<TrailRenderer>()) {
        if (t->is_active_and_enabled() && camera.sees_layer(t->game_object().layer())) add_trail(*t, now, pass);
    }
    for (const ParticleBurst* b : world.find_objects_of_type<ParticleBurst>()) {
        if (b->is_active_and_enabled() && camera.sees_layer(b->game_object().layer())) add_particles(*b, pass);
    }
}

CameraPass make_pass(const World& world, const Camera& camera, Eye eye, const FrameSettings& s) {
    CameraPass pass;
    pass.camera = &camera;
    pass.camera_name = camera.game_object().name();
    pass.eye = eye;
    pass.viewport = to_pixels(eye_rect(camera.rect, eye), s.width, s.height);
    pass.clear = camera.clear_flags;
    pass.clear_color = camera.background_color;

    // The shake angles turn the camera about its own axes, while the offset below uses the
    // unshaken rotation, so the angles do not bend the direction of the offset.
    Quaternion rotation = camera.transform().rotation() * Quaternion::euler(camera.shake_angles);
    Vector3 position = camera.transform().position() + camera.transform().rotation() * camera.shake_offset;
    if (eye != Eye::Both && !camera.orthographic) {
        // The head turns the perspective views; a map camera stays a map.
        rotation = rotation * head_rotation(s.head_yaw, s.head_pitch);
        const float side = eye == Eye::Left ? -0.5f : 0.5f;
        // Must follow the head turn, since the eyes sit along the turned head's right axis: a
        // separation of 0.06 moves each eye 0.03 from the middle.
        position += (rotation * Vector3::right()) * (side * s.eye_separation);
    }
    pass.eye_position = position;
    pass.view = Matrix4::view(position, rotation);
    // The aspect comes from the pixel viewport, which is already halved for one eye; a viewport
    // without height falls back to 1 to avoid dividing by zero.
    const float aspect = pass.viewport.height > 0 ? pass.viewport.width / pass.viewport.height : 1.0f;
    // In a viewer the lens sets the field of view: the world must turn by
    // exactly the head's turn, as the canvases standing in it do.
    pass.projection = eye == Eye::Both ? camera.projection_matrix(aspect) : camera.projection_matrix(aspect, kViewerFieldOfView);
    collect_meshes(world, camera, pass);
    // Needs the camera, eye position and view set above, because ribbons and particles are turned
    // towards them.
    collect_effects(world, camera, pass);
    return pass;
}

// A dimmer or background: triangles whose bounds cover the whole field.
void mark_backdrop(CanvasDraw& d, Vector2 field) {
    if (d.kind != CanvasDraw::Kind::Triangles || d.vertices.empty()) return;
    Vector2 lo = d.vertices.front().position, hi = lo;
    for (const CanvasVertex& v : d.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    d.backdrop = covers_field({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, field);
}

} // namespace

// The corners must run around the outline in order, as the two triangles share the diagonal from
// corner 0 to corner 2.
CanvasDraw CanvasDraw::quad(const Vector2 (&corners)[4], Color color) {
    CanvasDraw d;
    d.kind = Kind::Triangles;
    d.color = color;
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        d.vertices.push_back({corners[i], uv[i]});
    }
    return d;
}

CanvasDraw CanvasDraw::label(Rect box, std::string text, float font_size, Color color) {
    CanvasDraw d;
    d.kind = Kind::Text;
    d.box = box;
    d.text = std::move(text);
    d.font_size = font_size;
    d.color = color;
    return d;
}

// The pointers lead into `items` and hold only until that list changes.
std::vector<const CanvasDraw*> CanvasLayer::texts() const {
    std::vector<const CanvasDraw*> out;
    for (const CanvasDraw& d : items) {
        if (d.kind == CanvasDraw::Kind::Text) out.push_back(&d);
    }
    return out;
}

const CanvasDraw* CanvasLayer::find_text(std::string_view text) const {
    for (const CanvasDraw& d : items) {
        if (d.kind == CanvasDraw::Kind::Text && d.text == text) return &d;
    }
    return nullptr;
}

// Uses the same function as ViewerEyeProjection, so the scene and the canvases turn alike with the
// head.
Quaternion head_rotation(float yaw_degrees, float pitch_degrees) {
    return viewer_head_rotation({yaw_degrees, pitch_degrees});
}

ViewerEyeProjection::ViewerEyeProjection(const RenderFrame& frame, Eye eye) {
    const Quaternion head = viewer_head_rotation(frame.head);
    const Quaternion centre = viewer_head_rotation(frame.placement.centre);
    // Goes from the canvas's frame to the world, then into the head's frame. When the head faces
    // the placement's centre the two cancel and the canvas lies straight ahead.
    surface_to_eye_ = Quaternion::inverse(head) * centre;
    const float side = eye == Eye::Left ? -0.5f : (eye == Eye::Right ? 0.5f : 0.0f);
    // The eye's offset is expressed in the canvas's frame so that it can be subtracted from a
    // surface point before the rotation.
    eye_at_ = Quaternion::inverse(centre) * (head * Vector3{side * frame.eye_separation, 0.0f, 0.0f});
    field_centre_ = frame.placement.field * 0.5f;
    radians_per_pixel_ = frame.placement.degrees_per_pixel * kDeg2Rad;
    // Width of one eye's view in pixels: 960 of 1920 for a single eye, with the right one starting
    // at 960, or the full width for both.
    half_ = static_cast<float>(frame.width) * (eye == Eye::Both ? 1.0f : 0.5f);
    left_ = eye == Eye::Right ? half_ : 0.0f;
    height_ = static_cast<float>(frame.height);
    const float t = std::tan(kViewerFieldOfView * 0.5f * kDeg2Rad);
    sy_ = 1.0f / t;
    // Scaling by height over width keeps shapes undistorted: a view of 960 x 1080 gives 1.125
    // times sy_.
    sx_ = height_ > 0.0f ? sy_ * height_ / half_ : sy_;
}

// Pixel offsets from the field's centre become angles: at 0.1 degrees per pixel, 100 pixels to the
// right is an azimuth of 10 degrees.
Vector3 ViewerEyeProjection::operator()(Vector2 q) const {
    // The point on the sphere (ViewerPlacement::to_world), seen from the eye.
    const float azimuth = (q.x - field_centre_.x) * radians_per_pixel_;
    const float elevation = (q.y - field_centre_.y) * radians_per_pixel_;
    const float c = std::cos(elevation);
    const Vector3 on_surface = Vector3{c * std::sin(azimuth), std::sin(elevation), c * std::cos(azimuth)} * kViewerDistance;
    const Vector3 v = surface_to_eye_ * (on_surface - eye_at_);
    // Points at or behind the eye are pushed far out along their side, so
    // a triangle that reaches behind the head leaves the view.
    const float z = std::max(v.z, 1e-3f);
    const float nx = v.x * sx_ / z, ny = v.y * sy_ / z;
    // Maps -1..1 to the eye's pixels; nx = 0 in the right eye of a 1920 wide screen gives 960 +
    // 480 = 1440. The depth returned is the unclamped one, so a caller can still tell a point
    // behind the eye.
    return {left_ + (nx + 1.0f) * 0.5f * half_, (ny + 1.0f) * 0.5f * height_, v.z};
}

// Sets up the whole projection for one point; for many points, build one ViewerEyeProjection and
// reuse it.
Vector3 viewer_canvas_to_screen(const RenderFrame& frame, Eye eye, Vector2 field_point) {
    return ViewerEyeProjection(frame, eye)(field_point);
}

Vector3 CameraPass::world_to_pixel(Vector3 world_point) const {
    const Vector3 v = project_to_viewport(projection * view, view, world_point);
    return {viewport.x + v.x * viewport.width, viewport.y + v.y * viewport.height, v.z};
}

const MeshDraw* CameraPass::find_mesh(std::string_view object_name) const {
    for (const MeshDraw& m : meshes) {
        if (m.object && m.object->name() == object_name) return &m;
    }
    return nullptr;
}

// Viewer frames hold only Left and Right passes and other frames only Both, so asking for the
// wrong kind returns null.
const CameraPass* RenderFrame::find_pass(std::string_view camera_name, Eye eye) const {
    for (const CameraPass& p : passes) {
        if (p.camera_name == camera_name && p.eye == eye) return &p;
    }
    return nullptr;
}

RenderFrame build_render_frame(World& world, const FrameSettings& settings) {
    RenderFrame frame;
    frame.width = settings.width;
    frame.height = settings.height;
    frame.viewer = settings.viewer;
    frame.light = find_light(world);

    std::vector<const Camera*> cameras;
    for (const Camera* c : world.find_objects_of_type<Camera>()) {
        if (c->enabled()) cameras.push_back(c);
    }
    // Lower depths come first. The stable sort keeps cameras of equal depth in the order the world
    // listed them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Eyes form the outer loop, so the left eye's passes all precede the right eye's; three
    // cameras make six passes in a viewer.
    const std::vector<Eye> eyes = settings.viewer ? std::vector<Eye>{Eye::Left, Eye::Right} : std::vector<Eye>{Eye::Both};
    for (const Eye eye : eyes) {
        for (const Camera* c : cameras) {
            CameraPass& pass = frame.passes.emplace_back(make_pass(world, *c, eye, settings));
            // A view of a world (not a menu's bare camera, not a map).
            if (pass.clear == CameraClear::SolidColor && !c->orthographic && !pass.meshes.empty()) {
                pass.sky = true;
                // Depends on the light found at the start of the build.
                pass.sky_look = sky_look(pass.clear_color, frame.light);
            }
        }
    }
    collect_canvas(world, frame.canvas);
    collect_overlay(world, frame.canvas);
    if (settings.viewer) {
        // The reticle is the head's: at the centre of each eye.
        const float w = static_cast<float>(settings.width), h = static_cast<float>(settings.height);
        // On 1920 x 1080 the reticles are at (480, 540) and (1440, 540).
        frame.reticles = {{w * 0.25f, h * 0.5f}, {w * 0.75f, h * 0.5f}};
        if (const EventSystem* events = EventSystem::of(world)) frame.gaze_progress = events->gaze_progress();
        frame.head = {settings.head_yaw, settings.head_pitch};
        frame.placement = settings.placement;
        frame.eye_separation = settings.eye_separation;
        // Runs last, as it needs both the collected items and the placement's field; outside a
        // viewer no item is checked here.
        for (CanvasDraw& d : frame.canvas.items) mark_backdrop(d, frame.placement.field);
    }
    return frame;
}

} // namespace ws
