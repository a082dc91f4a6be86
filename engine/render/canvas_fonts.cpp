/*
 * Builds a font atlas for the canvas and works out where each line of a label lands. `load` finds
 * the files and sets the base ranges, then `build` fills the atlas; `add_missing_glyphs` calls
 * `build` again when labels bring in new characters. `lay_out` and `measure` read the resulting
 * fonts, so `load` has to come first. Each rebuild replaces the `ImFont` objects, so pointers from
 * `font_for` or earlier must not be kept across it.
 */
#include <imgui.h>

#include "engine/render/canvas_fonts.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/render/render_frame.h"

namespace ws {

// The range vectors are handed to ImGui as `ImWchar` pointers, which fits only while both types
// are the same.
static_assert(std::is_same_v<ImWchar, unsigned short>, "glyph ranges are kept as 16-bit code points");

namespace {

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts"};
const char* const kNanumFolders[] = {"/usr/share/fonts/truetype/nanum", "/usr/local/share/fonts"};

// The first folder that holds the file wins. An empty result means it was not found, which `build`
// tests with `empty()`.
std::string find_font(const char* const* folders, size_t count, const char* file) {
    for (size_t i = 0; i < count; ++i) {
        const std::filesystem::path p = std::filesystem::path(folders[i]) / file;
        if (std::filesystem::exists(p)) return p.string();
    }
    return {};
}

// Decodes one UTF-8 sequence; bad bytes read as U+FFFD.
uint32_t next_codepoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end of the string uses up one byte,
    // so decoding picks up again at the next byte and the caller's loop still ends.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Strips the length marker from the lead byte, then appends six bits per continuation byte.
    // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

constexpr int kGlyphPadding = 2;

void to_ranges(const ImVector<ImWchar>& built, std::vector<unsigned short>& out) {
    out.assign(built.Data, built.Data + built.Size);
}

} // namespace

// The atlas comes from `IM_NEW`, so it has to go back through ImGui's own allocator. The body sits
// here because the header only forward declares the type.
void CanvasFonts::AtlasDeleter::operator()(ImFontAtlas* a) const { IM_DELETE(a); }

CanvasFonts::CanvasFonts() = default;
CanvasFonts::~CanvasFonts() = default;

bool CanvasFonts::load(std::string& error) {
    atlas_.reset(IM_NEW(ImFontAtlas)());
    dejavu_ = find_font(kFontFolders, std::size(kFontFolders), "DejaVuSans.ttf");
    dejavu_bold_ = find_font(kFontFolders, std::size(kFontFolders), "DejaVuSans-Bold.ttf");
    nanum_ = find_font(kNanumFolders, std::size(kNanumFolders), "NanumGothic.ttf");
    if (dejavu_.empty()) Log::warning("DejaVu Sans is not installed; the canvas uses ImGui's built-in font");
    if (nanum_.empty()) Log::warning("Nanum Gothic is not installed; Hangul text shows as boxes");
    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(atlas_->GetGlyphRangesDefault()); // Basic Latin and Latin-1
    // Pairs of first and last code point, both included, closed by 0. A single character such as
    // 0x20AC is therefore written twice.
    static const ImWchar kCommon[] = {0x0100, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x2193,
                                      0x2605, 0x2606, 0x25A0, 0x25CF, 0};
    ranges.AddRanges(kCommon);
    ImVector<ImWchar> built;
    ranges.BuildRanges(&built);
    to_ranges(built, base_ranges_);
    // Starts again from the base ranges; characters beyond them are added later as labels use
    // them.
    extra_glyphs_.clear();
    if (!build()) {
        error = "the font atlas could not be built";
        return false;
    }
    return true;
}

// Rebuilds everything from the stored paths and glyph lists. ImGui keeps pointers to the range
// arrays until the atlas is built, which is why they live in members, and they may change only
// after `Clear` has dropped the old fonts. A merge goes into the font added last, so each face
// must be followed by its own merges before the next face is added.
bool CanvasFonts::build() {
    ImFontAtlas& atlas = *atlas_;
    atlas.Clear();
    // Room between glyphs, so filtering a scaled glyph never reaches its neighbour.
    atlas.TexGlyphPadding = kGlyphPadding;
    fonts_ = {};
    bold_fonts_ = {};
    extra_ranges_.clear();
    // An empty list leaves `extra_ranges_` empty, and the merges below are skipped.
    if (!extra_glyphs_.empty()) {
        ImFontGlyphRangesBuilder b;
        for (const unsigned short c : extra_glyphs_) b.AddChar(c);
        ImVector<ImWchar> built;
        b.BuildRanges(&built);
        to_ranges(built, extra_ranges_);
    }
    for (size_t i = 0; i < kAtlasSizes.size(); ++i) {
        ImFontConfig main_cfg;
        // The large size is sharp enough without oversampling, and half the texture.
        main_cfg.OversampleH = kAtlasSizes[i] > 100.0f ? 1 : 2;
        main_cfg.OversampleV = 1;
        ImFont* f = nullptr;
        if (!dejavu_.empty()) f = atlas.AddFontFromFileTTF(dejavu_.c_str(), kAtlasSizes[i], &main_cfg, base_ranges_.data());
        // Also reached when the file exists but could not be loaded, so each atlas size still gets
        // a regular font.
        if (!f) {
            ImFontConfig fallback;
            fallback.SizePixels = kAtlasSizes[i];
            f = atlas.AddFontDefault(&fallback);
        }
        if (!dejavu_.empty() && !extra_ranges_.empty()) {
            ImFontConfig merge;
            merge.MergeMode = true;
            atlas.AddFontFromFileTTF(dejavu_.c_str(), kAtlasSizes[i], &merge, extra_ranges_.data());
        }
        if (!nanum_.empty() && !extra_ranges_.empty()) {
            // Hangul and whatever DejaVu lacks comes from Nanum Gothic.
            ImFontConfig merge;
            merge.MergeMode = true;
            atlas.AddFontFromFileTTF(nanum_.c_str(), kAtlasSizes[i], &merge, extra_ranges_.data());
        }
        fonts_[i] = f;
        if (!dejavu_bold_.empty()) {
            // Bold is its own face: one pass of real bold glyphs, which stays
            // clean while a group fades (two overlapping passes would not).
            ImFontConfig bold_cfg = main_cfg;
            // Stays null when the bold file fails to load; the merges are then skipped, as they
            // would otherwise land in the regular font.
            bold_fonts_[i] =
                atlas.AddFontFromFileTTF(dejavu_bold_.c_str(), kAtlasSizes[i], &bold_cfg, base_ranges_.data());
            if (bold_fonts_[i] && !extra_ranges_.empty()) {
                ImFontConfig merge;
                merge.MergeMode = true;
                atlas.AddFontFromFileTTF(dejavu_bold_.c_str(), kAtlasSizes[i], &merge, extra_ranges_.data());
                if (!nanum_.empty()) atlas.AddFontFromFileTTF(nanum_.c_str(), kAtlasSizes[i], &merge, extra_ranges_.data());
            }
        }
    }
    return atlas.Build();
}

// Looks at one regular size only, since all sizes are built from the same ranges. New characters
// are gathered over all labels first, so a canvas with many of them costs one rebuild.
bool CanvasFonts::add_missing_glyphs(const CanvasLayer& canvas) {
    if (!atlas_ || !fonts_[0]) return false;
    const ImFont* font = fonts_[0];
    bool missing = false;
    for (const CanvasDraw* d : canvas.texts()) {
        for (size_t i = 0; i < d->text.size();) {
            const uint32_t c = next_codepoint(d->text, i);
            // Control characters such as line breaks need no glyph, and code points above 0xFFFF
            // do not fit the 16-bit ranges.
            if (c < 0x20 || c > 0xFFFF) continue;
            const auto w = static_cast<unsigned short>(c);
            if (font->FindGlyphNoFallback(w)) continue;
            // The list stays sorted, so the binary search finds both a repeat and the place to
            // insert. Characters no font has remain in it, which keeps them from causing a rebuild
            // on each call.
            const auto at = std::lower_bound(extra_glyphs_.begin(), extra_glyphs_.end(), w);
            // Asked for before: the fonts do not have it.
            if (at != extra_glyphs_.end() && *at == w) continue;
            extra_glyphs_.insert(at, w);
            missing = true;
        }
    }
    if (missing && !build()) Log::error("canvas fonts: the font atlas could not be rebuilt");
    return missing;
}

// Accepts a size down to 85 percent of the request. A 20 pixel label needs 17 and takes 18; a 24
// pixel label needs 20.4 and takes 36, drawn smaller. Requests that even 128 does not satisfy get
// the largest face.
ImFont* CanvasFonts::font_for(float size, bool bold) const {
    const auto& faces = bold ? bold_fonts_ : fonts_;
    for (size_t i = 0; i < kAtlasSizes.size(); ++i) {
        if (kAtlasSizes[i] >= size * 0.85f) return faces[i];
    }
    return faces.back();
}

void CanvasFonts::lay_out(const CanvasDraw& d, std::vector<TextLine>& lines) const {
    lines.clear();
    // When no bold face is there, the regular one supplies the measurements.
    ImFont* bold = d.bold ? font_for(d.font_size, true) : nullptr;
    ImFont* font = bold ? bold : font_for(d.font_size);
    if (!font || d.text.empty() || d.font_size <= 0.0f) return;
    // A box narrower than a letter does not wrap (the label overflows it).
    const float wrap = d.wrap && d.box.width >= d.font_size ? d.box.width : 0.0f;
    const char* const begin = d.text.c_str();
    const char* const end = begin + d.text.size();
    const char* s = begin;
    // Stores byte offsets into the text rather than pointers, so the lines do not depend on the
    // address of the string. The width is measured at the label's font size without wrapping.
    const auto add = [&](const char* b, const char* e, bool split) {
        TextLine line;
        line.begin = static_cast<size_t>(b - begin);
        line.end = static_cast<size_t>(e - begin);
        line.split_word = split;
        line.rect.width = font->CalcTextSizeA(d.font_size, FLT_MAX, 0.0f, b, e).x;
        lines.push_back(line);
    };
    while (s < end) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        const char* para_end = nl ? nl : end;
        while (true) {
            const char* line_end = para_end;
            if (wrap > 0.0f) {
                // The wrap position is asked for with the scale from atlas size to label size,
                // such as 24 / 36. If nothing fits, one byte is taken anyway, so the loop always
                // moves forward.
                line_end = font->CalcWordWrapPositionA(d.font_size / font->FontSize, s, para_end, wrap);
                if (line_end <= s) line_end = std::min(para_end, s + 1);
            }
            // A break that is neither at a space nor at the paragraph's end cut a word.
            const bool split = line_end < para_end && *line_end != ' ' && line_end > s && line_end[-1] != ' ';
            // Spaces at a break are left out of the line's width, so they do not shift centred or
            // right-aligned text. The ones after the break are skipped too, and do not indent the
            // next line.
            const char* visible_end = line_end;
            while (visible_end > s && visible_end[-1] == ' ') --visible_end;
            add(s, visible_end, split);
            s = line_end;
            while (s < para_end && *s == ' ') ++s;
            if (s >= para_end) break;
        }
        s = nl ? nl + 1 : end;
        // Text that ends in a line break gets a last empty line, so "a\n" counts as two lines in
        // the height.
        if (nl && s == end) add(end, end, false);
    }
    // Reads the anchor as a cell of a three by three grid: value 4 gives column 0.5 and row 0.5,
    // the middle.
    const int a = static_cast<int>(d.alignment);
    const float column = static_cast<float>(a % 3) * 0.5f; // left, centre, right
    const float row = static_cast<float>(a / 3) * 0.5f;    // upper, middle, lower
    const float line_height = d.font_size * kLineSpacing;
    const float block = line_height * static_cast<float>(lines.size());
    // The block's top, then each line's glyph band centred in its line.
    float top = d.box.y_max() - (d.box.height - block) * row;
    // Works downwards from `top`, as y grows upwards. With font size 20 the line height is 23, so
    // a glyph band starts 21.5 below its line's top, leaving 1.5 above and below.
    for (TextLine& line : lines) {
        line.rect.x = d.box.x + (d.box.width - line.rect.width) * column;
        line.rect.height = d.font_size;
        line.rect.y = top - (line_height - d.font_size) * 0.5f - d.font_size;
        top -= line_height;
    }
}

// Uses the same layout as drawing, with an empty box, since only widths and the line count are
// read. Empty text or a size of zero or less measures as zero.
Vector2 CanvasFonts::measure(const std::string& text, float font_size) const {
    if (!atlas_ || text.empty() || font_size <= 0.0f) return {};
    CanvasDraw d;
    d.text = text;
    d.font_size = font_size;
    d.wrap = false;
    std::vector<TextLine> lines;
    lay_out(d, lines);
    float widest = 0.0f;
    for (const TextLine& l : lines) widest = std::max(widest, l.rect.width);
    return {widest, font_size * kLineSpacing * static_cast<float>(std::max<size_t>(lines.size(), 1))};
}

} // namespace ws
