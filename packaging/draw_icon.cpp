// draw_icon: paints the desktop icon at build time, the logo's watch emblem
// on a rounded tile of the house colours, one PNG a size.
//
//   draw_icon OUT_DIR SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/wristsports.png
//
// The emblem comes from the same coverage function the logo scene's sprite
// samples, so the icon in the menu is the mark the game opens with.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/png_file.h"
#include "src/kit/ui_builders.h"
#include "src/shell/logo_scene.h"

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 1024;
// Samples a side per icon pixel: edges stay smooth at every size.
constexpr int kSamples = 4;
// Corner radius of the tile, as a share of its side.
constexpr float kCornerShare = 0.18f;

// 1 inside the rounded tile of side `n` (pixel units, y down), else 0.
float tile_coverage(float x, float y, float n) {
    const float r = n * kCornerShare;
    const float cx = std::clamp(x, r, n - r);
    const float cy = std::clamp(y, r, n - r);
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

ws::PixelImage draw(int n) {
    const ws::Color tile = kit::ui::kHousePalette.bg_001;
    const ws::Color mark = kit::ui::kHousePalette.icon_001;
    // The emblem fills the tile; its strap runs off the top and bottom edges.
    const float emblem_per_pixel = static_cast<float>(scenes::kEmblemSize) / n;
    const float half = n * 0.5f;

    ws::PixelImage image;
    image.width = n;
    image.height = n;
    image.rgba.resize(static_cast<size_t>(n) * n * 4);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            float tile_cover = 0.0f;
            float mark_cover = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = col + (sx + 0.5f) / kSamples;
                    const float y = row + (sy + 0.5f) / kSamples;
                    const float t = tile_coverage(x, y, static_cast<float>(n));
                    tile_cover += t;
                    // PNG rows run down, the emblem's y runs up.
                    mark_cover += t * scenes::emblem_coverage((x - half) * emblem_per_pixel, (half - y) * emblem_per_pixel);
                }
            }
            constexpr float kPerSample = 1.0f / (kSamples * kSamples);
            tile_cover *= kPerSample;
            mark_cover *= kPerSample;
            // Colour of the covered part: the mark over the tile, unpremultiplied.
            const float m = tile_cover > 0.0f ? mark_cover / tile_cover : 0.0f;
            const ws::Color c = ws::Color::lerp(tile, mark, m);
            uint8_t* p = &image.rgba[(static_cast<size_t>(row) * n + col) * 4];
            p[0] = channel(c.r);
            p[1] = channel(c.g);
            p[2] = channel(c.b);
            p[3] = channel(tile_cover);
        }
    }
    return image;
}

bool parse_size(std::string_view text, int& size) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc{} && end == text.data() + text.size() && size >= kMinSize && size <= kMaxSize;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_icon OUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!parse_size(argv[i], size)) {
            std::fprintf(stderr, "draw_icon: size '%s' is not a whole number from %d to %d\n", argv[i], kMinSize, kMaxSize);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = out_dir / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "draw_icon: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
            return 1;
        }
        const std::string path = (folder / "wristsports.png").string();
        std::string error;
        if (!ws::write_png(path, draw(size), error)) {
            std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
