#pragma once
// GlRenderer: draws frames with OpenGL 3.3 core into the current context:
// lit primitive shapes with a depth test, blended trails and particles, each
// camera into its viewport in order, then the canvas and overlay through
// Dear ImGui draw lists with real fonts, and the viewer's reticles.
// Construct and use it only while the window's GL context is current.

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace ws {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and loads the fonts; false with `error` set when
    // the context cannot run them.
    bool init(std::string& error);

    std::string_view renderer_name() const override { return "gl"; }
    void draw(const RenderFrame& frame) override;
    bool read_pixels(PixelImage& out) override;
    // Text size in the canvas font, for the overlay's automatic layout.
    Vector2 measure_text(const std::string& text, float font_size) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ws
