#pragma once
// Renderer: draws a RenderFrame. The window uses the GL renderer; headless
// runs use the null renderer, which draws nothing and counts the frames it
// was given.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/render_frame.h"

namespace ws {

// An RGBA picture, rows from the top, 4 bytes a pixel.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string_view renderer_name() const = 0;
    virtual void draw(const RenderFrame& frame) = 0;
    // Whether every frame must be worked out and drawn. The null renderer
    // shows nothing, so a headless frame builds a render frame only when
    // something asks for one (RenderSystem::set_keep_frames, a screenshot).
    virtual bool needs_frames() const { return true; }
    // What the player sees after the last draw; false when there is no
    // picture to read (headless).
    virtual bool read_pixels(PixelImage& out) { return false; }
};

class NullRenderer : public Renderer {
public:
    std::string_view renderer_name() const override { return "null"; }
    void draw(const RenderFrame&) override { ++frames_drawn_; }
    bool needs_frames() const override { return false; }
    uint64_t frames_drawn() const { return frames_drawn_; }

private:
    uint64_t frames_drawn_ = 0;
};

} // namespace ws
