#include "src/sports/boxing/boxing_sprites.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/sprite.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Punch.h"

namespace scenes {

namespace {

using ws::Color;
namespace names = boxing_names;

// Note colours by kind, and the verdict colours best first, then the miss.
constexpr std::array<Color, 4> kNoteColors{Color{0.98f, 0.80f, 0.20f, 1.0f}, Color{0.25f, 0.65f, 1.0f, 1.0f},
                                           Color{1.0f, 0.35f, 0.35f, 1.0f}, Color{0.45f, 0.90f, 0.45f, 1.0f}};
constexpr std::array<Color, 5> kVerdictColors{Color{1.0f, 0.85f, 0.2f, 1.0f}, Color{0.4f, 0.9f, 1.0f, 1.0f},
                                              Color{0.5f, 1.0f, 0.5f, 1.0f}, Color{0.85f, 0.7f, 1.0f, 1.0f},
                                              Color{0.75f, 0.75f, 0.78f, 1.0f}};

constexpr int kNotePixels = 64;

// A 5 x 7 block font for the verdict words, rows top first.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A word in the block font, each font pixel kScale texture pixels, with a
// dark outline so it reads over the ring.
void word_sprite(ws::World& world, const std::string& path, std::string_view word, Color color) {
    constexpr int kScale = 4, kPad = 2, kAdvance = 6;
    const int cols = static_cast<int>(word.size()) * kAdvance - 1;
    const int w = (cols + 2 * kPad) * kScale;
    const int h = (7 + 2 * kPad) * kScale;
    // By value: the picture is painted when first drawn, after this returns.
    const auto lit = [=](int fx, int fy) {
        if (fx < 0 || fy < 0 || fx >= cols || fy >= 7) return false;
        const Glyph* g = glyph(upper(word[static_cast<std::size_t>(fx / kAdvance)]));
        const int gx = fx % kAdvance;
        return g && gx < 5 && g->rows[static_cast<std::size_t>(fy)][gx] == '#';
    };
    ws::register_sprite(world.resources(), path, w, h, [=](int x, int y) {
        const int fx = x / kScale - kPad;
        const int fy = 6 - (y / kScale - kPad); // rows top first, pixels bottom first
        if (lit(fx, fy)) return color;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (lit(fx + dx, fy + dy)) return Color{0.05f, 0.05f, 0.1f, 0.9f};
            }
        }
        return Color::clear();
    });
}

// Distance of (x, y) from the segment a-b.
float segment_distance(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::fmax(0.0f, std::fmin(1.0f, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)));
    return std::hypot(x - (ax + t * vx), y - (ay + t * vy));
}

// A round badge in the kind's colour with its mark in white: a fist (a
// filled dot) for the straight, an arrow along the swipe for the others.
void note_sprite(ws::World& world, int kind) {
    const Color fill = kNoteColors[static_cast<std::size_t>(kind - 1)];
    ws::register_sprite(world.resources(), boxing_note_sprite(kind), kNotePixels, kNotePixels, [=](int x, int y) {
        const float c = (kNotePixels - 1) * 0.5f;
        const float u = (static_cast<float>(x) - c) / c, v = (static_cast<float>(y) - c) / c;
        const float r = std::hypot(u, v);
        if (r > 1.0f) return Color::clear();
        if (r > 0.86f) return Color{0.1f, 0.1f, 0.15f, 1.0f};
        // The arrow of each kind points where its swipe goes.
        float ax = 0, ay = 0, bx = 0, by = 0;
        if (kind == punch::kKindLeftHook) { ax = -0.5f; bx = 0.5f; }
        if (kind == punch::kKindRightHook) { ax = 0.5f; bx = -0.5f; }
        if (kind == punch::kKindUpper) { ay = -0.5f; by = 0.5f; }
        bool mark = false;
        if (kind == punch::kKindStraight) {
            mark = r < 0.38f;
        } else {
            const float dx = bx - ax, dy = by - ay; // unit length after the scale below
            const float nx = -dy, ny = dx;
            mark = segment_distance(u, v, ax, ay, bx, by) < 0.1f ||
                   segment_distance(u, v, bx, by, bx - 0.35f * dx + 0.35f * nx, by - 0.35f * dy + 0.35f * ny) < 0.1f ||
                   segment_distance(u, v, bx, by, bx - 0.35f * dx - 0.35f * nx, by - 0.35f * dy - 0.35f * ny) < 0.1f;
        }
        return mark ? Color::white() : fill;
    });
}

} // namespace

std::string boxing_note_sprite(int kind) { return "Boxing/Note" + std::to_string(kind); }

void register_boxing_sprites(ws::World& world) {
    ws::Resources& r = world.resources();
    if (r.has<ws::Sprite>(kBoxingRingSprite)) return;
    for (int kind = 1; kind <= 4; ++kind) note_sprite(world, kind);
    ws::register_sprite(r, kBoxingRingSprite, 64, 64, [](int x, int y) {
        const float r0 = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 31.5f;
        return r0 <= 1.0f && r0 > 0.8f ? Color::white() : Color::clear();
    });
    ws::register_sprite(r, kBoxingDiscSprite, 64, 64, [](int x, int y) {
        const float r0 = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 31.5f;
        return r0 <= 1.0f ? Color{1, 1, 1, 1.0f - r0 * r0} : Color::clear();
    });
    for (std::size_t i = 0; i < names::kVerdictSprites.size(); ++i) {
        word_sprite(world, names::kVerdictSprites[i], names::kVerdictWords[i], kVerdictColors[i]);
    }
}

} // namespace scenes
