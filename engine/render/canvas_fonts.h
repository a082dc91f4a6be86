#pragma once
// CanvasFonts: the canvas's typeface and where each label's lines land.
// DejaVu Sans at the atlas sizes (Nanum Gothic merged in for Hangul) in a
// Dear ImGui font atlas, which is built on the CPU: the GL canvas draws
// with it, and a headless check measures with the very same glyphs, so
// both agree to the pixel on where a text stands.
//
//   ws::CanvasFonts fonts;
//   fonts.load(error);
//   std::vector<ws::TextLine> lines;
//   fonts.lay_out(label, lines);   // one glyph band per drawn line

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct ImFont;
struct ImFontAtlas;

namespace ws {

struct CanvasDraw;
struct CanvasLayer;

// One drawn line of a label.
struct TextLine {
    Rect rect;               // its glyph band in pixels from the bottom left
    size_t begin = 0;        // its bytes in the label's text
    size_t end = 0;
    bool split_word = false; // a word too long for the box was broken after it
};

class CanvasFonts {
public:
    // Pixel sizes of the atlas; a label uses the smallest that is not much
    // smaller than it asks for.
    // The largest keeps titles smooth: they are drawn smaller than a size,
    // never stretched past it.
    static constexpr std::array<float, 4> kAtlasSizes{18.0f, 36.0f, 72.0f, 128.0f};
    // Lines stand this many font sizes apart.
    static constexpr float kLineSpacing = 1.15f;

    CanvasFonts();
    ~CanvasFonts();
    CanvasFonts(const CanvasFonts&) = delete;
    CanvasFonts& operator=(const CanvasFonts&) = delete;

    // Finds the font files and builds the atlas (ImGui's own font when
    // DejaVu is missing, with a warning).
    bool load(std::string& error);
    // Adds the code points the canvas's labels use and the atlas lacks;
    // true when the atlas was rebuilt (its pixels are new).
    bool add_missing_glyphs(const CanvasLayer& canvas);

    // The lines of a text item as the canvas draws them: its own line
    // breaks, words wrapped at the box's width, aligned in the box.
    void lay_out(const CanvasDraw& text, std::vector<TextLine>& lines) const;
    // Width and height of a text at a font size (line breaks, no wrapping).
    Vector2 measure(const std::string& text, float font_size) const;

    ImFontAtlas* atlas() const { return atlas_.get(); }
    // The face a label is drawn in: DejaVu Sans, or DejaVu Sans Bold for a
    // bold label (nullptr for bold when that file is missing: the caller
    // then thickens the regular face).
    ImFont* font_for(float font_size, bool bold = false) const;

private:
    bool build();

    struct AtlasDeleter {
        void operator()(ImFontAtlas* a) const;
    };
    std::unique_ptr<ImFontAtlas, AtlasDeleter> atlas_;
    std::array<ImFont*, kAtlasSizes.size()> fonts_{};
    std::array<ImFont*, kAtlasSizes.size()> bold_fonts_{};
    std::string dejavu_, dejavu_bold_, nanum_;
    std::vector<unsigned short> base_ranges_, extra_ranges_;
    std::vector<unsigned short> extra_glyphs_; // sorted, asked for beyond the base ranges
};

} // namespace ws
