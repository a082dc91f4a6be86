/*
 * Late in each frame, matches the plate's enabled state to whether an active, enabled caption
 * holds any text.
 */
#include "src/kit/CaptionPlate.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void CaptionPlate::late_update() {
    if (!plate) return;
    const bool shown = caption && caption->is_active_and_enabled() && !caption->text.empty();
    if (plate->enabled() != shown) plate->set_enabled(shown);
}
