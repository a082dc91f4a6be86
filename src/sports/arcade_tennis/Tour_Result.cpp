/*
 * Presents the last tour match from the saved progress and leads on to the lobby or the home menu.
 * start() fills the verdict, score and next step at once, blanks the diamond labels and starts
 * Reveal(), which fills them in over time. Nothing is earned or saved here: the diamonds were
 * booked when the match was settled.
 */
#include "src/sports/arcade_tennis/Tour_Result.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/kit/ui_builders.h"
#include "src/platform/SceneNames.h"
#include "src/sports/arcade_tennis/TourBook.h"

namespace {

void set(ws::Text* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

Tour_Result::Tour_Result() {
    register_method("Btn_Continue", [this] { Btn_Continue(); });
    register_method("Btn_Home", [this] { Btn_Home(); });
}

void Tour_Result::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    Progress = tour::TourSave::load();
    const tour::LastMatch& m = Progress.last;
    const tour::Tournament& tm = tour::tournament(m.tournament);
    if (!m.played) {
        set(Verdict, "No tour match played yet");
    } else if (m.tournament_won) {
        set(Verdict, std::string("Champion of the ") + tm.name + "!");
    } else if (m.won) {
        set(Verdict, std::string("You won the ") + tour::round_name(m.round) + "!");
    } else {
        set(Verdict, std::string("Out in the ") + tour::round_name(m.round));
    }
    set(Score, "You " + std::to_string(m.points_won) + " : " + std::to_string(m.points_lost) + " " + m.opponent);
    // Progress has already moved on: after a won final Progress.tournament is the next one, while
    // m.tournament is still the one played.
    if (m.tournament_won) {
        set(Next, "Next: the " + std::string(tour::tournament(Progress.tournament).name));
    } else if (m.won) {
        set(Next, std::string("Next: the ") + tour::round_name(Progress.round));
    } else {
        set(Next, "The bracket starts again from the quarter-final.");
    }
    if (Trophy) Trophy->set_active(m.tournament_won);
    set(TrophyName, m.tournament_won ? tm.trophy : "");
    for (ws::Text* l : Lines) set(l, "");
    set(Total, "");
    set(Purse, "");
    // Started last, so that the labels are blank before the first line appears.
    start_sequence(Reveal());
}

ws::Sequence Tour_Result::Reveal() {
    const tour::LastMatch& m = Progress.last;
    int sum = 0;
    // Stops at the shorter of the two lists; a line beyond the labels is neither shown nor summed.
    // With three lines they appear at 0.6, 1.2 and 1.8 seconds, and the total at 2.4.
    for (size_t i = 0; i < m.lines.size() && i < Lines.size(); ++i) {
        co_await ws::wait(kLineSeconds);
        sum += m.lines[i].diamonds;
        set(Lines[i], m.lines[i].what + "   +" + std::to_string(m.lines[i].diamonds));
        if (Naudio) Naudio->play_one_shot(kit::ui::clip(world(), kit::ui::kRollOverClip));
    }
    co_await ws::wait(kLineSeconds);
    set(Total, m.lines.empty() ? std::string("No diamonds this time") : "Diamonds earned: " + std::to_string(sum));
    set(Purse, "Purse: " + std::to_string(Progress.diamonds) + " diamonds");
}

void Tour_Result::click() {
    if (Naudio) Naudio->play_one_shot(kit::ui::clip(world(), kit::ui::kClickClip));
}

void Tour_Result::Btn_Continue() {
    click();
    world().load_scene(scene_names::kTennisTour);
}

void Tour_Result::Btn_Home() {
    click();
    world().load_scene(scene_names::kHomeMenu);
}
