/*
 * Sets the fill and the resource-loaded pictures of the two image components; both loaders return
 * whether the lookup succeeded.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ws {

// NaN compares neither below 0 nor above 1, so it is turned into 0 before the clamp.
void Image::set_fill_amount(float v) { fill_amount_ = std::isnan(v) ? 0.0f : mathf::clamp01(v); }

bool Image::set_sprite(const std::string& path) {
    sprite_ = world().resources().get<Sprite>(path);
    if (!sprite_) {
        Log::warning("Image on " + game_object().transform().path() + ": no sprite named \"" + path + "\"");
    }
    return sprite_ != nullptr;
}

bool RawImage::set_texture(const std::string& path) {
    texture_ = world().resources().get<Texture>(path);
    if (!texture_) {
        Log::warning("RawImage on " + game_object().transform().path() + ": no texture named \"" + path + "\"");
    }
    return texture_ != nullptr;
}

} // namespace ws
