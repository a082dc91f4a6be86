/*
 * Collects the labels a player could read, with their screen boxes, and tests two boxes for
 * overlap.
 */
#include "tests/support/label_layout.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/panel_pose.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace wstest {

namespace {

// A closed panel stays active and only draws at alpha 0.
bool shown(const ws::Text& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return false;
    // The walk starts at the label's own object and goes up to the root, since one faded panel
    // anywhere above hides the text.
    for (const ws::Transform* p = &t.transform(); p; p = p->parent()) {
        if (ws::panel_pose(p->game_object()).alpha <= 0.0f) return false;
    }
    return true;
}

} // namespace

std::vector<ShownLabel> shown_labels(ws::World& world) {
    std::vector<ShownLabel> out;
    for (ws::Text* t : world.find_objects_of_type<ws::Text>()) {
        if (shown(*t)) out.push_back({t->transform().path(), ws::screen_rect_of(t->game_object())});
    }
    return out;
}

bool covers(const ws::Rect& a, const ws::Rect& b) {
    constexpr float kRounding = 1.0f;
    // Boxes that lie apart give a negative width or height. Spans 0 to 10 and 9 to 20 share
    // exactly 1 and so do not count.
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > kRounding && h > kRounding;
}

} // namespace wstest
