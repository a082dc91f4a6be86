/*
 * Finds the object's audio source at start and plays it when the first tagged note enters the
 * trigger.
 */
#include "src/sports/boxing/centerFrame.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/collider_2d.h"
#include "src/sports/boxing/BoxingScene.h"

void centerFrame::start() { myAudio = game_object().get_component<ws::AudioSource>(); }

void centerFrame::on_trigger_enter_2d(ws::Collider2D& other) {
    if (musicStart || !other.game_object().compare_tag(scenes::boxing_names::kNoteTag)) return;
    // Set even without an audio source, so later notes stop at the guard above.
    musicStart = true;
    if (myAudio) myAudio->play();
}
