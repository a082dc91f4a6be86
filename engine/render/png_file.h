#pragma once
// PNG files of pixel images (screenshots).

#include <string>

#include "engine/render/renderer.h"

namespace ws {

// Writes the image; false (with `error` set) when the file cannot be written.
bool write_png(const std::string& path, const PixelImage& image, std::string& error);

} // namespace ws
