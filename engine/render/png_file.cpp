/*
 * Checks the picture and its target folder before handing the pixels to stb, so that the common
 * failures get a clear message.
 */
#include "engine/render/png_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb/stb_image_write.h>

namespace ws {

bool write_png(const std::string& path, const PixelImage& image, std::string& error) {
    // Widening to size_t before multiplying keeps large pictures from overflowing int; 1920 x 1080
    // needs 8294400 bytes.
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and goes to the current folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        error = "no folder " + parent.string();
        return false;
    }
    // Cleared so that an older failure is not reported as this one's cause.
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = errno != 0 ? std::strerror(errno) : "cannot write the file";
        return false;
    }
    return true;
}

} // namespace ws
