#pragma once
// GlCanvas: the GL renderer's 2D layer. Draws a frame's canvas items, the
// overlay and the viewer's reticles through Dear ImGui draw lists, with
// DejaVu Sans (and Nanum Gothic merged in for Hangul) as the font and
// sprites uploaded as textures. Only the GL renderer uses it.

#include <memory>
#include <string>

#include "engine/render/render_frame.h"

namespace ws {

class GlCanvas {
public:
    GlCanvas();
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool init(std::string& error);
    void draw(const RenderFrame& frame);
    // Width and height of a text in pixels at a font size, as draw lays it
    // out (line breaks, no wrapping).
    Vector2 measure_text(const std::string& text, float font_size) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ws
