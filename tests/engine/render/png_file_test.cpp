// Screenshots: what the renderer read is written as a PNG, and a write
// that cannot happen says why.

#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "tests/engine/render/render_fixture.h"

namespace {

// A renderer whose "screen" is a known picture.
struct PictureRenderer : ws::Renderer {
    std::string_view renderer_name() const override { return "picture"; }
    // Only notes that a draw took place; read_pixels depends on it.
    void draw(const ws::RenderFrame& f) override { drawn = true; }
    // Refuses until something was drawn, so a screenshot taken too early would produce no file.
    // The pixels are four bytes each, top row first.
    bool read_pixels(ws::PixelImage& out) override {
        if (!drawn) return false;
        out.width = 3;
        out.height = 2;
        out.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255, 20, 20, 20, 255, 30, 30, 30, 255};
        return true;
    }
    bool drawn = false;
};

TEST(Screenshot, RequestedShotIsWrittenAfterTheFrameIsDrawn) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ws-render-shot";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // A file left by an earlier run would otherwise let the test pass without anything being
    // written.
    std::filesystem::remove(path);

    wstest::RenderWorld w;
    w.render.set_renderer(std::make_unique<PictureRenderer>());
    w.render.request_screenshot(path);
    w.frame();
    int width = 0, height = 0, n = 0;
    // Asking for 4 channels fixes the stride at 4 bytes whatever the file holds; n receives the
    // file's own count.
    unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 4);
    ASSERT_NE(px, nullptr) << path;
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(px[0], 255); // top-left red
    // Pixel 4 is the middle of the second row (3 + 1), which holds 20. With the rows upside down,
    // px[0] would be 9 instead of 255.
    EXPECT_EQ(px[4 * 4], 20);
    stbi_image_free(px);
    std::filesystem::remove_all(dir);
}

TEST(Screenshot, FailuresSayWhyInOneLogLine) {
    // Lines captured by earlier tests could satisfy the search below.
    ws::Log::clear_captured();
    wstest::RenderWorld w; // null renderer: nothing to read
    w.render.request_screenshot("/tmp/never.png");
    w.frame();
    EXPECT_TRUE(ws::Log::contains("nothing was drawn"));

    std::string error;
    ws::PixelImage one{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(ws::write_png("/nonexistent-folder/x.png", one, error));
    EXPECT_NE(error.find("no folder"), std::string::npos);
    // An image without pixels is refused even though the folder is not the problem.
    EXPECT_FALSE(ws::write_png("/tmp/x.png", ws::PixelImage{}, error));
}

} // namespace
