// Draws a frame with OpenGL 3.3: each camera pass in the frame's order, then the 2D canvas over
// the whole window. Within a pass the viewport is cleared, an optional sky is painted, opaque
// shapes are drawn, then see-through ones, and finally the effect triangles, which are tested
// against the depth the shapes left. Programs, shape buffers and uniform locations are created
// once in init and shared by all passes. Nothing is drawn or read back until init has gone through
// to its end, and the GL context must be current for every call that touches GL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/gl_canvas.h"
#include "engine/render/gl_program.h"
#include "engine/render/primitive_mesh.h"

namespace ws {

namespace {

// The normal has its own matrix because the model matrix would tilt it under uneven scale. The
// world position is passed on for the direction to the eye.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_normal = u_normal_matrix * a_normal;
    v_world = (u_model * vec4(a_position, 1.0)).xyz;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The ambient factor runs from 0.7 for a surface facing straight down, through 0.95 for a wall, to
// 1.2 for one facing straight up. The highlight is held at zero where no sunlight falls, so it
// cannot show on the dark side.
const char* const kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;
out vec4 frag_color;
// A simple material for every shape: the sun's diffuse light, an ambient
// that is brighter from the sky than from the floor (so up-facing surfaces
// read as lit and undersides as shaded), a soft highlight and a faint rim
// that separates figures from what stands behind them.
void main() {
    vec3 c = u_color.rgb;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        vec3 to_eye = normalize(u_eye - v_world);
        if (dot(n, to_eye) < 0.0) n = -n; // shapes are seen from both sides
        vec3 to_light = -u_light_direction;
        float diffuse = max(dot(n, to_light), 0.0);
        vec3 ambient = u_ambient * mix(0.7, 1.2, n.y * 0.5 + 0.5);
        float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(to_light + to_eye)), 0.0), 40.0) * 0.22 : 0.0;
        float rim = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * 0.12;
        c = c * (ambient + u_light_color * diffuse) + u_light_color * highlight + vec3(rim);
    }
    frag_color = vec4(c, u_color.a);
}
)";

// Effect vertices are already in world space, so there is no model matrix here.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const kEffectFragment = R"(#version 330 core
in vec4 v_color;
out vec4 frag_color;
void main() { frag_color = v_color; }
)";

// The sky: one triangle over the whole viewport at the far plane; each
// pixel finds its view ray from the camera's axes and shades the gradient,
// the sun and the clouds of the pass's SkyLook.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Height is the y of the normalized ray. Below the horizon the blend is complete once the ray dips
// by 1/6. For the clouds, the ray's horizontal part is divided by its height, which packs them
// closer towards the horizon; the added 0.08 keeps the divisor away from zero, and the last
// smoothstep fades them out there.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform vec3 u_right;   // camera axes in the world, scaled by the lens
uniform vec3 u_up;
uniform vec3 u_forward;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_below;
uniform vec3 u_sun;
uniform float u_sun_size;
uniform float u_clouds;
uniform int u_outdoor;
out vec4 frag_color;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 d = normalize(u_right * v_ndc.x + u_up * v_ndc.y + u_forward);
    float h = d.y;
    vec3 c = h >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(h, 0.0, 1.0), 0.55))
                      : mix(u_horizon, u_below, clamp(-h * 6.0, 0.0, 1.0));
    if (u_outdoor != 0 && h > 0.0) {
        float a = acos(clamp(dot(d, u_sun), -1.0, 1.0));
        c += vec3(1.0, 0.92, 0.7) * 0.35 * exp(-a * 5.0);           // the glow round the sun
        c = mix(c, vec3(1.0, 0.97, 0.86), smoothstep(u_sun_size, u_sun_size * 0.8, a));
        // Clouds on a plane high above: a few soft heaps, thinning to the horizon.
        vec2 q = d.xz / (h + 0.08) * 0.9;
        float n = noise(q) * 0.55 + noise(q * 2.1 + 7.0) * 0.3 + noise(q * 4.3 + 3.0) * 0.15;
        float cover = smoothstep(1.0 - u_clouds, 1.05 - u_clouds * 0.5, n) * smoothstep(0.0, 0.12, h);
        c = mix(c, vec3(1.0), cover * 0.85);
    }
    frag_color = vec4(c, 1.0);
}
)";

// The GL buffers of one primitive shape, filled once and never changed afterwards.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei index_count = 0;
};

// The inverse transpose of the model's 3x3 part keeps normals upright
// under non-uniform scale; row-major out, uploaded transposed.
std::array<float, 9> normal_matrix(const Matrix4& m) {
    // For a model scaled by (2, 1, 1) the determinant is 2 and the result is the diagonal (0.5, 1,
    // 1), which leans normals away from the stretched axis. Their length changes, so the shader
    // normalizes them.
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // The inverse's transpose is the cofactor matrix over the determinant.
    return {(e * i - f * h) * inv, -(d * i - f * g) * inv, (d * h - e * g) * inv,
            -(b * i - c * h) * inv, (a * i - c * g) * inv, -(a * h - b * g) * inv,
            (b * f - c * e) * inv, -(a * f - c * d) * inv, (a * e - b * d) * inv};
}

} // namespace

// Every GL object and uniform location of the renderer, plus the canvas, which keeps its own
// objects.
struct GlRenderer::State {
    GLuint lit_program = 0;
    GLint u_mvp = -1, u_normal_matrix = -1, u_color = -1, u_lit = -1, u_light_direction = -1, u_light_color = -1,
          u_ambient = -1, u_model = -1, u_eye = -1;
    GLuint effect_program = 0;
    GLint u_view_projection = -1;
    GLuint effect_vao = 0, effect_vbo = 0;
    GLuint sky_program = 0, sky_vao = 0;
    GLint u_sky_right = -1, u_sky_up = -1, u_sky_forward = -1, u_sky_horizon = -1, u_sky_zenith = -1,
          u_sky_below = -1, u_sky_sun = -1, u_sky_sun_size = -1, u_sky_clouds = -1, u_sky_outdoor = -1;
    // The draw order of a pass, kept from frame to frame so drawing takes no heap.
    std::vector<const MeshDraw*> order;
    // Both lists point into the current pass's meshes, so they are valid only while that pass is
    // being drawn.
    std::vector<const MeshDraw*> blended;
    // Indexed by the numeric value of a Primitive, both when filling and when drawing, so a new
    // kind of shape needs a larger array.
    std::array<GpuMesh, 5> meshes;
    GlCanvas canvas;
    // The size of the last frame drawn, which read_pixels uses for its picture.
    int width = 0, height = 0;
    bool ready = false;

    void upload_meshes();
    void draw_pass(const CameraPass& pass, const SceneLight& light);
    void draw_sky(const CameraPass& pass);
    void draw_meshes(const CameraPass& pass, const SceneLight& light);
    void draw_effects(const CameraPass& pass);
    void release();
};

// The element buffer is bound while the shape's vertex array is bound, so the array remembers it
// and drawing needs no other binding. The effect array is only described here; its data arrives
// with each pass.
void GlRenderer::State::upload_meshes() {
    for (size_t k = 0; k < meshes.size(); ++k) {
        const PrimitiveMesh& src = primitive_mesh(static_cast<Primitive>(k));
        GpuMesh& m = meshes[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(src.vertices.size() * sizeof(MeshVertex)),
                     src.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(src.indices.size() * sizeof(uint32_t)),
                     src.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        m.index_count = static_cast<GLsizei>(src.indices.size());
    }
    glGenVertexArrays(1, &effect_vao);
    glBindVertexArray(effect_vao);
    glGenBuffers(1, &effect_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, effect_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    // Unbound at the end so that later buffer bindings cannot alter the last array by accident.
    glBindVertexArray(0);
}

// Draws the pass's shapes in three steps: opaque ones as they come, loose see-through ones from
// far to near, then each see-through group as one body. It leaves the depth function and masks as
// draw_pass set them.
void GlRenderer::State::draw_meshes(const CameraPass& pass, const SceneLight& light) {
    glUseProgram(lit_program);
    glUniform3f(u_light_direction, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(u_light_color, light.color.r, light.color.g, light.color.b);
    glUniform3f(u_ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(u_eye, pass.eye_position.x, pass.eye_position.y, pass.eye_position.z);
    // Points are multiplied from the right, so the view is applied first and the projection
    // second.
    const Matrix4 view_projection = pass.projection * pass.view;

    // Clearing keeps the capacity. A colour counts as see-through below an alpha of 0.999, so tiny
    // rounding under 1 still draws as opaque.
    order.clear();
    blended.clear();
    for (const MeshDraw& m : pass.meshes) {
        (m.color.a < 0.999f ? blended : order).push_back(&m);
    }
    // The model and combined matrices go up as stored, while the normal matrix is laid out by rows
    // and is transposed by the upload.
    const auto draw = [&](const MeshDraw& m) {
        const Matrix4 mvp = view_projection * m.model;
        const std::array<float, 9> n = normal_matrix(m.model);
        glUniformMatrix4fv(u_mvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(u_model, 1, GL_FALSE, m.model.m);
        glUniformMatrix3fv(u_normal_matrix, 1, GL_TRUE, n.data());
        glUniform4f(u_color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(u_lit, m.lit ? 1 : 0);
        const GpuMesh& g = meshes[static_cast<size_t>(m.primitive)];
        glBindVertexArray(g.vao);
        // The null pointer is an offset of zero into the element buffer that the vertex array
        // remembers.
        glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
    };
    // Opaque shapes first; see-through ones after, farthest first, so they
    // blend over what stands behind them.
    for (const MeshDraw* m : order) draw(*m);
    if (blended.empty()) return;
    // Depth of the shape's origin in view space, where z grows away from the camera. It is one
    // value for the whole shape, so its extent plays no part in the order.
    auto distance = [&](const MeshDraw* m) {
        return pass.view.transform_point({m->model.at(0, 3), m->model.at(1, 3), m->model.at(2, 3)}).z;
    };
    // An unstable sort with the pass's order as the last key: the stable
    // sort's order, without the buffer it takes from the heap every frame.
    std::sort(blended.begin(), blended.end(), [&](const MeshDraw* x, const MeshDraw* y) {
        // Loose shapes first, then each see-through body's parts together.
        if ((x->blend_group != 0) != (y->blend_group != 0)) return x->blend_group == 0;
        // Depth decides only among shapes of the same group; the groups themselves follow one
        // another by number.
        if (x->blend_group != y->blend_group) return x->blend_group < y->blend_group;
        const float dx = distance(x), dy = distance(y);
        // A larger depth comes first: a shape at 8 is drawn before one at 3.
        if (dx != dy) return dx > dy;
        return x < y; // the pointers stand in the pass's order
    });
    size_t i = 0;
    for (; i < blended.size() && blended[i]->blend_group == 0; ++i) draw(*blended[i]);
    // A see-through body is many overlapping parts: their depth goes first,
    // then only their nearest surface is blended, once.
    while (i < blended.size()) {
        // Finds the run of parts with one group number. For groups 0, 0, 3, 3, 3, 7 the loop above
        // draws the first two, and the runs here are 2 to 5 and 5 to 6, the end not included.
        size_t end = i;
        while (end < blended.size() && blended[end]->blend_group == blended[i]->blend_group) ++end;
        // With colour writes off, this round only fills the depth buffer with the body's nearest
        // surface.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (size_t k = i; k < end; ++k) draw(*blended[k]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        // The second round passes only where a fragment has exactly the depth stored before. That
        // holds because both rounds use the same program and the same matrices; a different vertex
        // calculation in one of them would leave holes.
        glDepthFunc(GL_EQUAL);
        for (size_t k = i; k < end; ++k) draw(*blended[k]);
        // The next group's depth round needs the ordinary comparison and depth writes again.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        i = end;
    }
}

// Passes the camera's axes to the shader, which builds a ray for each pixel from them. It runs
// right after the clear and before any shape, so whatever is drawn later covers the sky.
void GlRenderer::State::draw_sky(const CameraPass& pass) {
    const SkyLook& k = pass.sky_look;
    // The view matrix's rows are the camera's axes in the world; the lens
    // scales them to the edges of the view.
    const Matrix4& v = pass.view;
    // The projection's diagonal holds the inverse of the view's half-extent at distance 1. With a
    // vertical angle of 60 degrees it is about 1.732, so the up axis is scaled by 0.577 and the
    // top edge looks 30 degrees up.
    const float sx = pass.projection.at(0, 0), sy = pass.projection.at(1, 1);
    if (sx == 0.0f || sy == 0.0f) return;
    glUseProgram(sky_program);
    glUniform3f(u_sky_right, v.at(0, 0) / sx, v.at(0, 1) / sx, v.at(0, 2) / sx);
    glUniform3f(u_sky_up, v.at(1, 0) / sy, v.at(1, 1) / sy, v.at(1, 2) / sy);
    glUniform3f(u_sky_forward, v.at(2, 0), v.at(2, 1), v.at(2, 2));
    glUniform3f(u_sky_horizon, k.horizon.r, k.horizon.g, k.horizon.b);
    glUniform3f(u_sky_zenith, k.zenith.r, k.zenith.g, k.zenith.b);
    glUniform3f(u_sky_below, k.below.r, k.below.g, k.below.b);
    glUniform3f(u_sky_sun, k.sun_direction.x, k.sun_direction.y, k.sun_direction.z);
    glUniform1f(u_sky_sun_size, k.sun_size);
    glUniform1f(u_sky_clouds, k.clouds);
    glUniform1i(u_sky_outdoor, k.outdoor ? 1 : 0);
    // The depth buffer keeps its cleared value, so the sky can never hide a shape. The test stays
    // off on return, and draw_pass turns it on again before the shapes.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(sky_vao);
    // Three corners at -1 and 3 cover the whole viewport with one triangle; what sticks out is
    // clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Uploads the pass's coloured triangles in one go and draws them in their given order. It relies
// on the blending and depth test that draw_pass has set.
void GlRenderer::State::draw_effects(const CameraPass& pass) {
    if (pass.effects.empty()) return;
    glUseProgram(effect_program);
    const Matrix4 view_projection = pass.projection * pass.view;
    glUniformMatrix4fv(u_view_projection, 1, GL_FALSE, view_projection.m);
    glBindVertexArray(effect_vao);
    glBindBuffer(GL_ARRAY_BUFFER, effect_vbo);
    // The buffer is respecified for each pass, so its size follows the number of vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.effects.size() * sizeof(ColorVertex)),
                 pass.effects.data(), GL_STREAM_DRAW);
    // Trails and sparks are tested against the scene but do not hide each other.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pass.effects.size()));
    // Depth writes must be on again, or the next pass's depth clear would have no effect.
    glDepthMask(GL_TRUE);
}

// Draws one camera into its rectangle of the window. A rectangle that comes to less than one pixel
// either way is skipped.
void GlRenderer::State::draw_pass(const CameraPass& pass, const SceneLight& light) {
    const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const auto w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit a clear but the scissor does, so it has to be on before clearing
    // or the pass would wipe the other cameras' pictures.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // The sky is painted only with a solid clear. Clearing depth alone keeps the colours of
    // earlier passes and draws over them; with any other mode both buffers stay as they are.
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.clear_color.r, pass.clear_color.g, pass.clear_color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (pass.sky) draw_sky(pass);
    } else if (pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Set for every pass, because the sky and the canvas switch the depth test off and the canvas
    // uses another blend function.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shapes are drawn from both sides: the left-handed winding of the
    // meshes needs no culling and planes seen from below still show.
    glDisable(GL_CULL_FACE);
    draw_meshes(pass, light);
    // Effects come last because they write no depth: a shape drawn after them would paint over
    // them even from behind.
    draw_effects(pass);
    glDisable(GL_SCISSOR_TEST);
}

// Deletes what init and upload_meshes made, apart from the canvas's objects, which the canvas
// deletes itself.
void GlRenderer::State::release() {
    for (GpuMesh& m : meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &effect_vbo);
    glDeleteVertexArrays(1, &effect_vao);
    glDeleteProgram(lit_program);
    glDeleteProgram(effect_program);
    glDeleteVertexArrays(1, &sky_vao);
    glDeleteProgram(sky_program);
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

// The GL context must still be current here. The canvas goes with the state, after this body has
// run.
GlRenderer::~GlRenderer() {
    if (state_->ready) state_->release();
}

// Compiles the programs, looks up their uniforms, uploads the shapes and sets up the canvas. The
// first failure ends it with the error filled in, and ready stays false, so draw does nothing.
bool GlRenderer::init(std::string& error) {
    State& s = *state_;
    s.lit_program = gl_compile_program(kLitVertex, kLitFragment, error);
    if (!s.lit_program) return false;
    s.effect_program = gl_compile_program(kEffectVertex, kEffectFragment, error);
    if (!s.effect_program) return false;
    s.u_mvp = glGetUniformLocation(s.lit_program, "u_mvp");
    s.u_normal_matrix = glGetUniformLocation(s.lit_program, "u_normal_matrix");
    s.u_color = glGetUniformLocation(s.lit_program, "u_color");
    s.u_lit = glGetUniformLocation(s.lit_program, "u_lit");
    s.u_light_direction = glGetUniformLocation(s.lit_program, "u_light_direction");
    s.u_light_color = glGetUniformLocation(s.lit_program, "u_light_color");
    s.u_ambient = glGetUniformLocation(s.lit_program, "u_ambient");
    s.u_model = glGetUniformLocation(s.lit_program, "u_model");
    s.u_eye = glGetUniformLocation(s.lit_program, "u_eye");
    s.u_view_projection = glGetUniformLocation(s.effect_program, "u_view_projection");
    s.sky_program = gl_compile_program(kSkyVertex, kSkyFragment, error);
    if (!s.sky_program) return false;
    // A name the driver does not know gives -1, and GL silently ignores values set to that
    // location.
    const auto sky_uniform = [&](const char* name) { return glGetUniformLocation(s.sky_program, name); };
    s.u_sky_right = sky_uniform("u_right");
    s.u_sky_up = sky_uniform("u_up");
    s.u_sky_forward = sky_uniform("u_forward");
    s.u_sky_horizon = sky_uniform("u_horizon");
    s.u_sky_zenith = sky_uniform("u_zenith");
    s.u_sky_below = sky_uniform("u_below");
    s.u_sky_sun = sky_uniform("u_sun");
    s.u_sky_sun_size = sky_uniform("u_sun_size");
    s.u_sky_clouds = sky_uniform("u_clouds");
    s.u_sky_outdoor = sky_uniform("u_outdoor");
    glGenVertexArrays(1, &s.sky_vao); // no buffers: the vertex shader makes its corners
    s.upload_meshes();
    glEnable(GL_MULTISAMPLE); // a no-op on a window without samples
    if (!s.canvas.init(error)) return false;
    // Set last, so that a renderer that is ready has all of its programs, shapes and the canvas.
    s.ready = true;
    return true;
}

// Clears the window, draws the passes in the order they are listed, so that a later camera covers
// an earlier one where they overlap, and puts the canvas on top.
void GlRenderer::draw(const RenderFrame& frame) {
    State& s = *state_;
    if (!s.ready) return;
    s.width = frame.width;
    s.height = frame.height;
    glViewport(0, 0, frame.width, frame.height);
    // A clear obeys both the scissor and the depth mask, so they are reset first to make it reach
    // the whole window and both buffers.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // What no camera covers stays black, as on the phone.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes) {
        s.draw_pass(pass, frame.light);
    }
    glBindVertexArray(0);
    glViewport(0, 0, frame.width, frame.height);
    s.canvas.draw(frame);
}

// Goes to the canvas, so the result matches what its own text layout gives; it is zero before
// init.
Vector2 GlRenderer::measure_text(const std::string& text, float font_size) const {
    return state_->canvas.measure_text(text, font_size);
}

// Reads the back buffer, so it belongs after draw and before the buffers are swapped, as a swap
// leaves the back buffer's contents undefined. It returns false, with the picture untouched, when
// nothing has been drawn yet.
bool GlRenderer::read_pixels(PixelImage& out) {
    const State& s = *state_;
    if (!s.ready || s.width <= 0 || s.height <= 0) return false;
    out.width = s.width;
    out.height = s.height;
    std::vector<uint8_t> raw(static_cast<size_t>(s.width) * s.height * 4);
    // Rows are asked for without padding, matching the buffer's size of width times height times
    // 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom; a picture file's from the top.
    out.rgba.resize(raw.size());
    // The rows are copied in reverse: with a height of 3, row 0 of the picture comes from row 2 of
    // the GL data.
    const size_t row = static_cast<size_t>(s.width) * 4;
    for (int y = 0; y < s.height; ++y) {
        std::copy_n(&raw[static_cast<size_t>(s.height - 1 - y) * row], row, &out.rgba[static_cast<size_t>(y) * row]);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255; // the window is opaque
    return true;
}

} // namespace ws
