/*
 * Draws a records graph the moment the gaze enters a tab. start() finds the controller behaviour
 * by asking for a method name; the pointer handler then calls the method picked by Ri on it and
 * moves the highlight.
 */
#include "src/vr/Hover_Record.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void Hover_Record::start() {
    if (Gm) {
        // The loop has no break: if several behaviours have the first graph method, the last one
        // is kept.
        for (ws::Behaviour* b : Gm->get_components<ws::Behaviour>()) {
            if (b->has_method(kGraphMethods[0])) GM = b;
        }
    }
    if (!GM) ws::Log::error("Hover_Record: no graph screen on \"" + std::string(Gm ? Gm->name() : "") + "\"");
    highlight(0);
}

void Hover_Record::on_pointer_enter(const ws::PointerEvent& e) {
    // A glance is the gaze's; a mouse hovering a tab waits for its click.
    if (e.source != ws::PointerSource::Gaze) return;
    if (Ri < 0 || Ri >= kGraphs) return;
    if (GM) GM->call_method(kGraphMethods[static_cast<size_t>(Ri)]);
    highlight(Ri);
}

void Hover_Record::highlight(int tab) {
    for (int i = 0; i < kGraphs; ++i) {
        if (ws::GameObject* h = ActBtn[static_cast<size_t>(i)]) h->set_active(i == tab);
    }
}
