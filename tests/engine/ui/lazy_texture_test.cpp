// A texture drawn by a pixel function is painted when its pixels are first
// read or written, not when it is registered.

#include <gtest/gtest.h>

#include "engine/ui/sprite.h"

namespace {

TEST(LazyTexture, PaintedOnFirstReadOnceAndWritesGoOnTop) {
    int calls = 0;
    const auto t = ws::Texture::from_function("Checker", 4, 2, [&calls](int x, int y) {
        ++calls;
        return (x + y) % 2 == 0 ? ws::Color::white() : ws::Color::black();
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->revision(), 1u);
    EXPECT_EQ(t->pixel(1, 0), ws::Color::black());
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(t->rgba()[0], 255);
    t->set_pixel(0, 0, ws::Color::black());
    EXPECT_EQ(t->pixel(0, 0), ws::Color::black());
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(t->revision(), 2u);

    // A write before any read lands on the painted picture, not under it.
    const auto u = ws::Texture::from_function("White", 2, 2, [](int, int) { return ws::Color::white(); });
    u->set_pixel(1, 1, ws::Color::red());
    EXPECT_EQ(u->pixel(1, 1), ws::Color::red());
    EXPECT_EQ(u->pixel(0, 0), ws::Color::white());
}

} // namespace
