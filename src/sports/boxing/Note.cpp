/*
 * Moves a note each frame and, when it is judged, compares its ID with the shared Call and leaves
 * the verdict in the TimingManager's enable. The picture's enabled flag doubles as the mark of a
 * note not yet hit, which NoteManager reads at the lane's end.
 */
#include "src/sports/boxing/Note.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "src/sports/boxing/TimingManager.h"

void Note::start() { judge(); }

void Note::on_enable() {
    // Notes are reused from a pool, so a picture hidden by an earlier hit must show again.
    if (ws::Image* img = image()) img->set_enabled(true);
}

void Note::update() {
    ws::Vector3 p = transform().local_position();
    // At 400 units a second a frame of 0.02 s moves the note 8 units.
    p.x -= noteSpeed * world().time().delta_time;
    transform().set_local_position(p);
}

void Note::HideNote() {
    TimingManager* tm = judge();
    if (ID == Call) {
        if (ws::Image* img = image()) img->set_enabled(false);
        if (tm) tm->enable = true;
    } else if (tm) {
        tm->enable = false;
    }
}

bool Note::GetNoteFlag() {
    const ws::Image* img = image();
    return img && img->enabled();
}

ws::Image* Note::image() {
    if (!noteImage) noteImage = game_object().get_component<ws::Image>();
    return noteImage;
}

TimingManager* Note::judge() {
    if (!theTimingManager) theTimingManager = world().find_object_of_type<TimingManager>();
    return theTimingManager;
}
