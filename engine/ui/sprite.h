#pragma once
// Texture and Sprite: pictures the game draws procedurally. A texture is a
// small RGBA pixel buffer; a sprite is a rectangle of a texture with a pivot.
// Both are registered in the world's resource registry by path, so images
// name their sprite as scene data does ("UI/Bar").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ws {

class Resources;

class Texture {
public:
    // Pixel (x, y) counted from the bottom-left corner, like the screen.
    using PixelFunction = std::function<Color(int x, int y)>;

    Texture(std::string name, int width, int height);
    // A texture whose every pixel comes from `fn`, painted the first time
    // its pixels are read or written (a scene registers every picture it
    // might show; start-up paints none of them).
    static std::shared_ptr<Texture> from_function(std::string name, int width, int height, const PixelFunction& fn);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    // Row-major RGBA, 4 bytes a pixel, bottom row first.
    const std::vector<uint8_t>& rgba() const {
        paint();
        return rgba_;
    }
    // Grows with every change, so a renderer knows when to upload again.
    uint64_t revision() const { return revision_; }

private:
    // Runs the pending pixel function, once.
    void paint() const;
    void put(int x, int y, Color c) const;

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> rgba_;
    mutable PixelFunction painter_; // set until the pixels are painted
    uint64_t revision_ = 1;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // 0..1 inside rect
    // Pixels of the sprite that make one canvas unit (native size).
    float pixels_per_unit = 1.0f;

    Vector2 size() const { return {rect.width, rect.height}; }
};

// A whole-texture sprite drawn by `fn`.
std::shared_ptr<Sprite> make_sprite(std::string name, int width, int height, const Texture::PixelFunction& fn);
// Makes the sprite and registers it (and its texture) under `path`.
std::shared_ptr<Sprite> register_sprite(Resources& resources, const std::string& path, int width, int height,
                                        const Texture::PixelFunction& fn);
// A plain white sprite: an image of it draws its colour.
std::shared_ptr<Sprite> make_solid_sprite(std::string name, int width = 4, int height = 4);

} // namespace ws
