// Draws a frame's 2D items by turning them into Dear ImGui vertices and sending the finished draw
// lists to OpenGL with its own shader and buffers. Shapes and texts are appended to ImGui's
// foreground list, either straight in screen pixels or, for a viewer frame, once per eye and then
// moved vertex by vertex into that eye's half. Positions arrive with y up and are flipped to
// ImGui's y down on the way in. Textures are cached between frames, and those a frame did not use
// are deleted after it is drawn. Init must have succeeded before drawing, since a null ImGui
// context makes draw return at once.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <imgui.h>

#include "engine/render/gl_canvas.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/canvas_fonts.h"
#include "engine/render/gl_program.h"
#include "engine/ui/canvas.h"

namespace ws {

namespace {

// The three locations must match the attribute setup in init, which describes ImGui's vertex
// layout.
const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The vertex colour is not premultiplied, so its alpha scales all four channels at the end: a
// white texel with a red vertex of alpha 0.5 gives (0.5, 0, 0, 0.5).
const char* const kCanvasFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
// Textures hold premultiplied colour, so filtering never bleeds the colour
// of a see-through texel into an edge; the output is premultiplied too.
void main() {
    vec4 t = texture(u_texture, v_uv);
    frag_color = vec4(t.rgb * v_color.rgb, t.a) * v_color.a;
}
)";

// Clamps before rounding, so values outside 0 to 1 cannot spill into a neighbouring channel of the
// packed colour; 0.5 becomes 128 and 1.7 becomes 255.
ImU32 to_im(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(mathf::clamp01(v) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

} // namespace

// All the GL and ImGui state of the canvas. The context is set near the end of init, so the other
// methods take a null one to mean that nothing may be drawn or measured.
struct GlCanvas::State {
    ImGuiContext* context = nullptr;
    GLuint program = 0;
    GLint u_projection = -1, u_texture = -1;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint font_texture = 0;
    GLuint white_texture = 0;
    // The typeface and text layout; code points beyond its base ranges are
    // added before the frame that first shows them.
    CanvasFonts fonts;
    std::vector<TextLine> lines; // reused by every label
    std::vector<uint8_t> premultiplied; // scratch for texture uploads

    // One uploaded picture. The weak pointer does not keep the pixels alive; it only tells whether
    // the owner that was uploaded still exists.
    struct CachedTexture {
        GLuint id = 0;
        uint64_t version = 0;
        // The pixels it was made from; expired when their owner is gone, so
        // a new picture at the same address is never mistaken for it.
        std::weak_ptr<const std::vector<uint8_t>> pixels;
        // Set whenever a draw asks for the texture and cleared at the end of the frame, which
        // makes it a mark for the current frame alone.
        bool used = false;
    };
    // Keyed by the address of the pixel vector, so items that share one picture share one upload.
    std::unordered_map<const void*, CachedTexture> textures;

    void upload_font_texture();
    // Uploads RGBA pixels to the bound texture with their colour premultiplied.
    void upload_premultiplied(const uint8_t* rgba, int width, int height);
    GLuint texture_for(const CanvasTexture& t);
    // Triangles split until no edge is longer than max_edge (0: as they
    // are), so that drawn on the viewer's curved surface they bend with it.
    void add_item(ImDrawList& dl, const CanvasDraw& d, float height, float max_edge = 0.0f);
    void add_split_triangle(ImDrawList& dl, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                            float height, float max_edge, ImU32 col);
    // A backdrop over the whole of an eye (screen pixels, y down).
    void add_backdrop(ImDrawList& dl, const CanvasDraw& d, ImVec2 lo, ImVec2 hi);
    // The vertices added since first_vertex, from the field to the eye.
    void to_eye(ImDrawList& dl, int first_vertex, const RenderFrame& frame, const ViewerEyeProjection& eye);
    void draw_viewer_canvas(ImDrawList& dl, const RenderFrame& frame);
    void add_text(ImDrawList& dl, const CanvasDraw& d, float height);
    void add_reticle(ImDrawList& dl, Vector2 centre, float height, float progress);
    void render(const ImDrawData& data, int width, int height);
    void forget_unused_textures();
};

// Runs at init and again whenever glyphs were added. The texture name is made once and kept, and
// later calls replace its contents.
void GlCanvas::State::upload_font_texture() {
    ImFontAtlas& atlas = *fonts.atlas();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!font_texture) glGenTextures(1, &font_texture);
    glBindTexture(GL_TEXTURE_2D, font_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    upload_premultiplied(pixels, w, h);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_texture)));
}

// Colour times alpha is divided by 255 with rounding: 200 at alpha 128 is (25600 + 127) / 255 =
// 100. The work is done in the shared scratch buffer, so the caller's pixels stay as they are.
void GlCanvas::State::upload_premultiplied(const uint8_t* rgba, int width, int height) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    premultiplied.resize(n);
    for (size_t i = 0; i < n; i += 4) {
        const unsigned a = rgba[i + 3];
        for (size_t k = 0; k < 3; ++k) premultiplied[i + k] = static_cast<uint8_t>((rgba[i + k] * a + 127) / 255);
        premultiplied[i + 3] = static_cast<uint8_t>(a);
    }
    // Rows are packed without padding, so the alignment is spelled out instead of relying on
    // whatever was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
}

// An empty picture, or one with fewer bytes than its size calls for, yields the white texel, so
// the shape is drawn in its plain colour and the upload never reads past the buffer.
GLuint GlCanvas::State::texture_for(const CanvasTexture& t) {
    if (t.empty() || t.rgba->size() < static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) {
        return white_texture;
    }
    CachedTexture& c = textures[t.rgba.get()];
    c.used = true;
    // A changed version means the pixels were edited in place, and an expired pointer means
    // another vector now lives at this address; either way the pixels are uploaded again under the
    // same GL name.
    if (c.id && c.version == t.version && !c.pixels.expired()) return c.id;
    c.pixels = t.rgba;
    if (!c.id) glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_2D, c.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload_premultiplied(t.rgba->data(), t.width, t.height);
    c.version = t.version;
    return c.id;
}

// Must run after the frame's draw calls, because the lists refer to textures by GL name. A picture
// not drawn for one frame is dropped and uploaded afresh when it returns.
void GlCanvas::State::forget_unused_textures() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

// Texts go their own way; the rest is a plain list of triangles, three vertices each and none
// shared. The given height is that of the space the item is laid out in: the screen's, or the
// field's for a viewer.
void GlCanvas::State::add_item(ImDrawList& dl, const CanvasDraw& d, float height, float max_edge) {
    if (d.kind == CanvasDraw::Kind::Text) {
        add_text(dl, d, height);
        return;
    }
    if (d.vertices.size() < 3) return;
    const GLuint tex = texture_for(d.texture);
    dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)));
    const ImU32 col = to_im(d.color);
    // Cuts the count down to whole triangles, so 8 vertices draw as 6.
    const size_t n = d.vertices.size() / 3 * 3;
    if (max_edge <= 0.0f) {
        dl.PrimReserve(static_cast<int>(n), static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            const CanvasVertex& v = d.vertices[i];
            // The index is written before its vertex because writing the vertex advances the
            // current index. The number of writes must equal what was reserved.
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(dl._VtxCurrentIdx));
            dl.PrimWriteVtx(ImVec2(v.position.x, height - v.position.y), ImVec2(v.uv.x, v.uv.y), col);
        }
    } else {
        for (size_t i = 0; i < n; i += 3) add_split_triangle(dl, d.vertices[i], d.vertices[i + 1], d.vertices[i + 2], height, max_edge, col);
    }
    dl.PopTextureID();
}

// Splits at the edge midpoints and recurses until the longest edge fits. With a limit of 48, an
// edge of 100 becomes 50 and then 25, so the triangle ends as 16 pieces. The limit must be above
// zero for this to end, which add_item sees to by taking its other branch.
void GlCanvas::State::add_split_triangle(ImDrawList& dl, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                                         float height, float max_edge, ImU32 col) {
    const float longest = std::max({Vector2::distance(a.position, b.position), Vector2::distance(b.position, c.position),
                                    Vector2::distance(c.position, a.position)});
    if (longest <= max_edge) {
        dl.PrimReserve(3, 3);
        for (const CanvasVertex* v : {&a, &b, &c}) {
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(dl._VtxCurrentIdx));
            dl.PrimWriteVtx(ImVec2(v->position.x, height - v->position.y), ImVec2(v->uv.x, v->uv.y), col);
        }
        return;
    }
    // Four halves-of-the-edges triangles: each comes out curved with the surface.
    auto mid = [](const CanvasVertex& p, const CanvasVertex& q) {
        return CanvasVertex{(p.position + q.position) * 0.5f, (p.uv + q.uv) * 0.5f};
    };
    // The four pieces have the same shape at half the size, so they all stop at the same depth and
    // meet corner to corner. Texture coordinates are halved along with the positions, which keeps
    // the picture undistorted.
    const CanvasVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    add_split_triangle(dl, a, ab, ca, height, max_edge, col);
    add_split_triangle(dl, ab, b, bc, height, max_edge, col);
    add_split_triangle(dl, ca, bc, c, height, max_edge, col);
    add_split_triangle(dl, ab, bc, ca, height, max_edge, col);
}

// The item's own positions are ignored: the smallest and greatest texture coordinates over its
// vertices are stretched over the given rectangle. Any rotation or partial fill of the shape is
// therefore lost.
void GlCanvas::State::add_backdrop(ImDrawList& dl, const CanvasDraw& d, ImVec2 lo, ImVec2 hi) {
    Vector2 uv_lo = d.vertices.front().uv, uv_hi = uv_lo;
    for (const CanvasVertex& v : d.vertices) {
        uv_lo = {std::min(uv_lo.x, v.uv.x), std::min(uv_lo.y, v.uv.y)};
        uv_hi = {std::max(uv_hi.x, v.uv.x), std::max(uv_hi.y, v.uv.y)};
    }
    dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_for(d.texture))));
    // ImGui's y runs down, the picture's v up.
    dl.AddImage(dl._TextureIdStack.back(), lo, hi, ImVec2(uv_lo.x, uv_hi.y), ImVec2(uv_hi.x, uv_lo.y), to_im(d.color));
    dl.PopTextureID();
}

// Undoes the field's y flip, projects the point, and flips again with the screen's height, as the
// two heights may differ. Only positions change, so it must run once for each item, right after
// its vertices were added.
void GlCanvas::State::to_eye(ImDrawList& dl, int first_vertex, const RenderFrame& frame, const ViewerEyeProjection& eye) {
    const float field_height = frame.placement.field.y, screen_height = static_cast<float>(frame.height);
    for (int i = first_vertex; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& p = dl.VtxBuffer[i].pos;
        const Vector3 at = eye({p.x, field_height - p.y});
        p = ImVec2(at.x, screen_height - at.y);
    }
}

// Lays the text out in lines, then draws them back to front: shadow or halo, the text itself, and
// a second copy if bold has to be imitated. The rotation is applied at the end to everything added
// here.
void GlCanvas::State::add_text(ImDrawList& dl, const CanvasDraw& d, float height) {
    if (d.text.empty() || d.font_size <= 0.0f) return;
    ImFont* bold = d.bold ? fonts.font_for(d.font_size, true) : nullptr;
    ImFont* font = bold ? bold : fonts.font_for(d.font_size);
    // Fills the shared line list, so the lines are good only until the next label is laid out.
    // Each line holds offsets into the item's text, not a copy.
    fonts.lay_out(d, lines);
    const char* begin = d.text.c_str();
    // Draws every line once, moved by an offset that is already in y-down pixels.
    auto put = [&](Vector2 offset, ImU32 col) {
        for (const TextLine& l : lines) {
            if (l.end == l.begin) continue;
            // The line's rectangle has y up, so its upper edge is y_max: with a height of 720 and
            // y_max of 700 the text starts 20 pixels from the top.
            const ImVec2 at(l.rect.x + offset.x, height - l.rect.y_max() + offset.y);
            dl.AddText(font, d.font_size, at, col, begin + l.begin, begin + l.end);
        }
    };
    // Remembered before the shadow is drawn, so that the shadow and halo turn together with the
    // glyphs.
    const int first_vertex = dl.VtxBuffer.Size;
    // With an outline the shadow offset gives only a radius, its larger component and at least one
    // pixel: (2, -1) puts the eight copies 2 pixels out, 45 degrees apart.
    if (d.shadow && d.outline) {
        // A halo: the shadow colour at eight points round the glyphs.
        const float r = std::max(1.0f, std::max(std::fabs(d.shadow_offset.x), std::fabs(d.shadow_offset.y)));
        const ImU32 halo = to_im(d.shadow_color);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.25f * kPi;
            put({std::cos(a) * r, std::sin(a) * r}, halo);
        }
    } else if (d.shadow) {
        // The item's offset has y up, hence the changed sign.
        put({d.shadow_offset.x, -d.shadow_offset.y}, to_im(d.shadow_color));
    }
    const ImU32 col = to_im(d.color);
    put({0, 0}, col);
    // Bold without its typeface: the same glyphs a little to the right.
    if (d.bold && !bold) put({std::max(1.0f, d.font_size / 24.0f), 0}, col);
    if (std::fabs(d.rotation) > 0.01f) {
        // Turned with its rectangle; y runs down here, so the angle flips.
        const float a = -d.rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
        // The pivot is the box's centre, not the text's. For a rotation of 90 the sine is -1, so a
        // point 10 to the right of the centre moves to 10 above it: positive angles turn
        // counter-clockwise on screen.
        const ImVec2 c(d.box.center().x, height - d.box.center().y);
        for (int i = first_vertex; i < dl.VtxBuffer.Size; ++i) {
            ImVec2& p = dl.VtxBuffer[i].pos;
            const float x = p.x - c.x, y = p.y - c.y;
            p = ImVec2(c.x + x * ca - y * sa, c.y + x * sa + y * ca);
        }
    }
}

// Draws a ring and a dot round a centre given with y up. The dark, wider circle goes first so that
// the white one stays visible on a bright background.
void GlCanvas::State::add_reticle(ImDrawList& dl, Vector2 centre, float height, float progress) {
    const ImVec2 c(centre.x, height - centre.y);
    // The size follows the screen: about 13 pixels at a height of 1080, and never under 6, which
    // is reached at a height of 500.
    const float r = std::max(6.0f, height * 0.012f);
    dl.AddCircle(c, r + 1.5f, IM_COL32(0, 0, 0, 140), 32, 3.0f);
    dl.AddCircle(c, r, IM_COL32(255, 255, 255, 230), 32, 2.0f);
    dl.AddCircleFilled(c, 2.0f, IM_COL32(255, 255, 255, 230), 12);
    if (progress <= 0.0f) return;
    // The dwell ring: a wider arc that closes clockwise from the top as the
    // gaze rests on a dwell button.
    const float ring = r * 2.2f;
    // With y down, angles grow clockwise and minus a quarter turn is the top. A progress of 0.25
    // ends the arc at angle 0, on the right; anything above 1 is held at a full circle.
    const float start = -0.5f * kPi;
    dl.PathArcTo(c, ring, start, start + 2.0f * kPi * std::min(progress, 1.0f), 48);
    dl.PathStroke(IM_COL32(0, 0, 0, 150), 0, 6.0f);
    // Stroking clears the path, so the arc is built a second time for the coloured line over its
    // dark border.
    dl.PathArcTo(c, ring, start, start + 2.0f * kPi * std::min(progress, 1.0f), 48);
    dl.PathStroke(IM_COL32(255, 210, 60, 255), 0, 3.5f);
}

// Sends ImGui's finished lists to GL. It sets the blending, culling, depth, scissor and viewport
// state it relies on, so it does not matter what the 3D passes left behind.
void GlCanvas::State::render(const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The source factor is one because the shader's output already carries its alpha; multiplying
    // by alpha again would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // The matrix below is stored column by column. At a width of 800, x = 400 maps to 2 / 800 *
    // 400 - 1 = 0, the middle, while y = 0 maps to 1, the top.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Top-left origin, y down, as ImGui lays out.
    const float projection[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    glUseProgram(program);
    glUniform1i(u_texture, 0);
    glUniformMatrix4fv(u_projection, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // The buffers are filled anew for every list, as the previous list's contents are no
        // longer needed once its draws are issued.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands that carry a callback are skipped, and the callback is not called.
            if (cmd.UserCallback) continue;
            const ImVec4 clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // GL counts the scissor from the bottom: at a height of 720, a clip from y 100 to 300
            // becomes a box at 420 that is 200 high.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(h - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                      static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // The index offset is counted in indices and turned into bytes here. The base vertex
            // is added to each index, which lets 16-bit indices reach vertices beyond the first
            // 65536.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                                     static_cast<GLint>(cmd.VtxOffset));
        }
    }
    // A scissor left on would also limit later clears of the window.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

GlCanvas::GlCanvas() : state_(std::make_unique<State>()) {}

// The deletes need the GL context in which the objects were made to be current still, so the
// canvas has to go before its window's context.
GlCanvas::~GlCanvas() {
    State& s = *state_;
    if (!s.context) return;
    for (auto& [key, t] : s.textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &s.font_texture);
    glDeleteTextures(1, &s.white_texture);
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ebo);
    glDeleteVertexArrays(1, &s.vao);
    glDeleteProgram(s.program);
    // The font atlas was handed to this context and is not owned by it; it goes with the fonts,
    // which are destroyed after this body.
    ImGui::DestroyContext(s.context);
}

// Each eye draws the canvas from where it is: the items are laid out in the
// field and moved, vertex by vertex, onto the surface the field stands on
// and into the eye's view; backdrops cover the eye. What lies outside an
// eye's half stays out of the other eye.
void GlCanvas::State::draw_viewer_canvas(ImDrawList& dl, const RenderFrame& frame) {
    // Pieces small enough (in field pixels) that straight edges bend with the surface.
    // (48 pixels of chord leave half a pixel between it and the sphere.)
    constexpr float kMaxEdge = 48.0f;
    // The eyes stand side by side: at a width of 1600 the left one covers x from 0 to 800 and the
    // right one 800 to 1600.
    const float half = static_cast<float>(frame.width) * 0.5f, height = static_cast<float>(frame.height);
    for (int e = 0; e < 2; ++e) {
        const ViewerEyeProjection eye(frame, e == 0 ? Eye::Left : Eye::Right);
        const float left = half * static_cast<float>(e);
        // ImGui drops glyphs outside the clip as they are added, in field
        // pixels: they are added under a clip that holds everything, one of
        // its own per eye, which then becomes the eye's half.
        const float wide = 1.0e5f + static_cast<float>(e);
        // The rectangle also serves as a tag: the left eye's reaches 100000 and the right eye's
        // 100001, numbers a float holds exactly, so the comparison for equality below finds
        // precisely this eye's commands.
        const ImVec4 field_clip(-wide, -wide, wide, wide);
        dl.PushClipRect(ImVec2(field_clip.x, field_clip.y), ImVec2(field_clip.z, field_clip.w));
        for (const CanvasDraw& d : frame.canvas.items) {
            // A backdrop is placed in screen pixels straight away, so it must not pass through
            // to_eye.
            if (d.backdrop) {
                add_backdrop(dl, d, ImVec2(left, 0), ImVec2(left + half, height));
                continue;
            }
            // Taken before the item is added, so that only its own vertices are projected and
            // those of earlier items are not moved twice.
            const int first = dl.VtxBuffer.Size;
            add_item(dl, d, frame.placement.field.y, kMaxEdge);
            to_eye(dl, first, frame, eye);
        }
        dl.PopClipRect();
        // Runs after the clip is popped, when the eye's items are all in. The left eye's commands
        // have lost their tag by the time the right eye comes round.
        for (ImDrawCmd& cmd : dl.CmdBuffer) {
            const ImVec4& r = cmd.ClipRect;
            if (r.x == field_clip.x && r.y == field_clip.y && r.z == field_clip.z && r.w == field_clip.w) {
                cmd.ClipRect = ImVec4(left, 0, left + half, height);
            }
        }
    }
}

// Needs a current GL context. Any failure returns before the ImGui context exists, which leaves
// draw and measure_text doing nothing.
bool GlCanvas::init(std::string& error) {
    State& s = *state_;
    s.program = gl_compile_program(kCanvasVertex, kCanvasFragment, error);
    if (!s.program) return false;
    s.u_projection = glGetUniformLocation(s.program, "u_projection");
    s.u_texture = glGetUniformLocation(s.program, "u_texture");

    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    glEnableVertexAttribArray(0);
    // The vertex array remembers these pointers together with the vertex buffer bound now, so
    // render only has to bind the array. The colour's four bytes are normalized, so 255 reaches
    // the shader as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    // A single white texel lets untextured shapes use the same shader, since multiplying by it
    // leaves the vertex colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white_texture);
    glBindTexture(GL_TEXTURE_2D, s.white_texture);
    // The filter has to be set: GL's default expects mipmaps, and without them the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // The fonts come before the context because the context is created around their atlas.
    if (!s.fonts.load(error)) return false;
    s.context = ImGui::CreateContext(s.fonts.atlas());
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings and log files to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "wristsports_gl33";
    // Tells ImGui that vertex offsets are honoured, as render does, so a large list may go past
    // 65536 vertices with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // ImGui wants a built atlas before its first frame, and asking for the pixels builds it.
    s.upload_font_texture();
    return true;
}

// Gives zero by zero until init has succeeded.
Vector2 GlCanvas::measure_text(const std::string& text, float font_size) const {
    return state_->context ? state_->fonts.measure(text, font_size) : Vector2{};
}

// The order is fixed: glyphs, new frame, items, reticles, render, then the texture cleanup. A
// frame without width or height is skipped, so render never divides by zero.
void GlCanvas::draw(const RenderFrame& frame) {
    State& s = *state_;
    if (!s.context || frame.width <= 0 || frame.height <= 0) return;
    ImGui::SetCurrentContext(s.context);
    // New glyphs have to go in before NewFrame, because ImGui locks the atlas while a frame is
    // open.
    if (s.fonts.add_missing_glyphs(frame.canvas)) s.upload_font_texture();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(frame.width), static_cast<float>(frame.height));
    // ImGui needs a time step above zero. Nothing here is animated by ImGui, so a constant will
    // do.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    const Vector2 screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (frame.viewer) {
        s.draw_viewer_canvas(dl, frame);
    } else {
        for (const CanvasDraw& d : frame.canvas.items) s.add_item(dl, d, screen.y);
    }
    // Reticles are added last and lie on top of everything. They are already in screen pixels and
    // are not projected per eye.
    for (const Vector2& r : frame.reticles) s.add_reticle(dl, r, screen.y, frame.gaze_progress);
    ImGui::Render();
    s.render(*ImGui::GetDrawData(), frame.width, frame.height);
    // Comes after render, when no draw list will ask for the deleted textures any more.
    s.forget_unused_textures();
}

} // namespace ws
