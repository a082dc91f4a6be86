#pragma once
// The options screen's tabs over its right-hand card, and the settings and
// controls pages that share the card's place with the help.

#include "src/kit/ui_builders.h"

namespace ws {
class GameObject;
}
class Text_Transer;

namespace scenes {

// Where the right-hand card lies: beside the settings on a wide screen, below
// the palettes and the tabs on a tall one.
inline const kit::ui::Box kOptionsCardLandscape = kit::ui::anchored({1, 1}, -40, -120, 740, 500);
inline const kit::ui::Box kOptionsCardPortrait = kit::ui::anchored({0.5f, 1}, 0, -682, 680, 490);

// `notice` shows its message on a page of its own.
void build_options_pages(ws::GameObject& canvas, ws::GameObject& help, Text_Transer& notice);

} // namespace scenes
