#pragma once
// Text: a label on the canvas.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Component {
public:
    std::string_view type_name() const override { return "Text"; }

    std::string text;
    Color color = Color::black();
    int font_size = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // The shadow effect drawn under the text, when on.
    bool shadow = false;
    Color shadow_color{0, 0, 0, 0.5f};
    Vector2 shadow_distance{2, -2};
};

} // namespace ws
