#pragma once
// Image: a sprite (or plain colour) on the canvas, optionally filled only in
// part: a bar or a dial. RawImage: a whole texture with a uv rectangle.

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ws {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal Left/Right, Vertical Bottom/Top,
    // Radial360 Bottom/Right/Top/Left.
    enum class FillOrigin { Left, Right, Bottom, Top };

    std::string_view type_name() const override { return "Image"; }

    Type type = Type::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = FillOrigin::Left;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    // 0..1; values outside are limited (1.7 reads 1).
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float v);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // By resource path; an unknown path logs a warning and clears the sprite.
    bool set_sprite(const std::string& path);

private:
    float fill_amount_ = 1.0f;
    std::shared_ptr<Sprite> sprite_;
};

class RawImage : public Graphic {
public:
    std::string_view type_name() const override { return "RawImage"; }

    Rect uv_rect{0, 0, 1, 1};

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // By resource path; an unknown path logs a warning and clears it.
    bool set_texture(const std::string& path);

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace ws
