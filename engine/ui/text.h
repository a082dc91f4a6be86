#pragma once
// Text: a label on the canvas. The shadow effect is drawn under the text,
// moved by shadow_distance (canvas units, y up), when on; with `outline` it
// is drawn all round the glyphs that far out instead, a halo that keeps the
// text readable over any picture or scene.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace ws {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { color = Color::black(); }

    std::string_view type_name() const override { return "Text"; }

    std::string text;
    int font_size = 24; // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool shadow = false;
    Color shadow_color{0, 0, 0, 0.5f};
    Vector2 shadow_distance{2, -2};
    bool outline = false;
};

} // namespace ws
