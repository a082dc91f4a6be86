#pragma once
// Renderer: draws a RenderFrame. The window uses the GL renderer; headless
// runs use the null renderer, which draws nothing and keeps the frame.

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
    // What the player sees after the last draw; false when there is no
    // picture to read (headless).
    virtual bool read_pixels(PixelImage& out) { return false; }
};

class NullRenderer : public Renderer {
public:
    std::string_view renderer_name() const override { return "null"; }
    void draw(const RenderFrame& frame) override {
        last_frame_ = frame;
        ++frames_drawn_;
    }
    const RenderFrame& last_frame() const { return last_frame_; }
    uint64_t frames_drawn() const { return frames_drawn_; }

private:
    RenderFrame last_frame_;
    uint64_t frames_drawn_ = 0;
};

} // namespace ws
