/*
 * Stores pictures as RGBA bytes and fills them from a pixel function when first needed. Creating a
 * sprite only keeps the function; the first in-range pixel access, or a call to rgba, runs it
 * through paint. Those const readers can trigger painting because the buffer and the function are
 * mutable.
 */
#include "engine/ui/sprite.h"

#include "engine/core/resources.h"

namespace ws {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127.
uint8_t to_byte(float v) { return static_cast<uint8_t>(mathf::clamp01(v) * 255.0f + 0.5f); }

} // namespace

// Sizes below 1 are raised to 1, so the buffer is never empty. It starts as zeros, which is clear.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::shared_ptr<Texture> Texture::from_function(std::string name, int width, int height, const PixelFunction& fn) {
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    t->painter_ = fn;
    return t;
}

void Texture::paint() const {
    if (!painter_) {
        return;
    }
    const PixelFunction fn = std::move(painter_);
    // Cleared before the loop, so a function that reads this same texture finds no pending painter
    // and does not recurse. A moved-from std::function need not be empty, hence the explicit null.
    painter_ = nullptr;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            put(x, y, fn(x, y));
        }
    }
}

// Checks no bounds; callers do. Pixel (2, 1) of a texture 4 wide starts at byte (1 * 4 + 2) * 4 =
// 24.
void Texture::put(int x, int y, Color c) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    rgba_[i] = to_byte(c.r);
    rgba_[i + 1] = to_byte(c.g);
    rgba_[i + 2] = to_byte(c.b);
    rgba_[i + 3] = to_byte(c.a);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    paint();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return Color::rgb8(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]);
}

void Texture::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The pending picture must be painted first, or it would later overwrite this pixel.
    paint();
    put(x, y, c);
    ++revision_;
}

std::shared_ptr<Sprite> make_sprite(std::string name, int width, int height, const Texture::PixelFunction& fn) {
    auto s = std::make_shared<Sprite>();
    // The name is copied here because it is moved into the sprite below.
    s->texture = Texture::from_function(name, width, height, fn);
    s->rect = {0, 0, static_cast<float>(s->texture->width()), static_cast<float>(s->texture->height())};
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> register_sprite(Resources& resources, const std::string& path, int width, int height,
                                        const Texture::PixelFunction& fn) {
    auto s = make_sprite(path, width, height, fn);
    resources.add<Sprite>(path, s);
    resources.add<Texture>(path, s->texture);
    return s;
}

std::shared_ptr<Sprite> make_solid_sprite(std::string name, int width, int height) {
    return make_sprite(std::move(name), width, height, [](int, int) { return Color::white(); });
}

} // namespace ws
