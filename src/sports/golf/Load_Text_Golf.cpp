/*
 * Writes the course's labels on each frame from the controller's Swing state and, once a hole is
 * finished, turns its strokes and par into a named result and points. The update picks the texts
 * for the state, then ShowClub names the club. Numbers are rewritten only when they differ from
 * the shown values kept here, so code that blanks the stroke label must also reset shownStroke_.
 * GreenAble is raised by the ball and cleared here when the hole is done.
 */
#include "src/sports/golf/Load_Text_Golf.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfLabel.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"

namespace {

using T = Load_Text_Golf;

// The hole result by strokes (rows 1 to 10, the last for 10 or more), one
// column per par.
struct Row {
    std::string_view name;
    // Strokes minus par, capped at the par itself: nine strokes on a par 3 still cost 3.
    int points;
};
constexpr int kRows = 10;
constexpr std::array<Row, kRows> kPar3{{
    {T::HoleinOne, -2}, {T::Birdie, -1}, {T::Par, 0}, {T::Bogey, 1}, {T::Doublebogey, 2},
    {T::Doublepar, 3}, {T::Doublepar, 3}, {T::Doublepar, 3}, {T::Doublepar, 3}, {T::Doublepar, 3},
}};
// Five strokes on a par 4 read index 4: Bogey, +1.
constexpr std::array<Row, kRows> kPar4{{
    {T::HoleinOne, -3}, {T::Eagle, -2}, {T::Birdie, -1}, {T::Par, 0}, {T::Bogey, 1},
    {T::Doublebogey, 2}, {T::Triplebogey, 3}, {T::Doublepar, 4}, {T::Doublepar, 4}, {T::Doublepar, 4},
}};
constexpr std::array<Row, kRows> kPar5{{
    {T::HoleinOne, -4}, {T::Albatross, -3}, {T::Eagle, -2}, {T::Birdie, -1}, {T::Par, 0},
    {T::Bogey, 1}, {T::Doublebogey, 2}, {T::Triplebogey, 3}, {T::quadruplebogey, 4}, {T::Doublepar, 5},
}};

} // namespace

void Load_Text_Golf::start() {
    GC = kit::require_component<Golf_Controller>(world(), scenes::GolfScene::kManager, "Load_Text_Golf");
}

// Returns false and leaves out untouched for a par other than 3 to 5 or for no strokes. Fourteen
// strokes are limited to 10 and read the last row, index 9.
bool Load_Text_Golf::ResultFor(int par, int strokes, HoleResult& out) {
    const std::array<Row, kRows>* table = par == 3 ? &kPar3 : par == 4 ? &kPar4 : par == 5 ? &kPar5 : nullptr;
    if (!table || strokes < 1) return false;
    const Row& row = (*table)[static_cast<size_t>(std::min(strokes, kRows) - 1)];
    out.name = row.name;
    out.points = row.points;
    return true;
}

// to_chars writes a minus sign but no plus, so the plus is added by hand: 2 becomes "+2", 0 stays
// "0". The text is a view into out without a closing zero, so out must outlive it.
void Load_Text_Golf::PointText(int points, char (&out)[8], std::string_view& text) {
    char* p = out;
    if (points > 0) *p++ = '+';
    const auto [end, ec] = std::to_chars(p, out + sizeof out, points);
    text = std::string_view(out, static_cast<size_t>(end - out));
}

void Load_Text_Golf::update() {
    if (!GC) return;
    using namespace golf_swing;
    if (PanelTrio::is_open(GC->QU)) {
        // Nothing of the course's texts over the quit panel.
        for (ws::Text* t : {m_Stroke, m_Nice, m_Green, StokeText, m_Wood, m_Iron, m_Putter}) golf_label::set(t, Blank);
        // A value no stroke count reaches, so the number is written again as soon as the label is
        // due back.
        shownStroke_ = -1000;
        return;
    }
    // The controller's call (the shot's verdict, a penalty, a swipe too
    // short) stands over the course while it lasts, whatever the state.
    const std::string_view call = GC->Calling() ? GC->Call : Blank;
    switch (GC->Swing) {
    case kAddress:
    case kSwinging:
        golf_label::set(m_Stroke, Stroke);
        golf_label::set(m_Nice, call);
        golf_label::set(m_Green, GreenAble ? Green : Blank);
        // While addressing, the label names the shot about to be played: after two strokes it
        // shows 3. The next-shot state shows the count itself.
        if (shownStroke_ != GC->Stroke + 1) {
            shownStroke_ = GC->Stroke + 1;
            golf_label::set(StokeText, shownStroke_);
        }
        golf_label::set(m_Score, Blank);
        golf_label::set(m_Point, Blank);
        break;
    case kJustHit:
    case kLeaving:
        golf_label::set(m_Stroke, Blank);
        golf_label::set(m_Nice, call);
        golf_label::set(m_Green, Blank);
        golf_label::set(StokeText, Blank);
        shownStroke_ = -1000;
        golf_label::set(m_Score, Blank);
        golf_label::set(m_Point, Blank);
        break;
    case kFollowing:
        for (ws::Text* t : {m_Stroke, m_Green, StokeText, m_Score, m_Point}) golf_label::set(t, Blank);
        golf_label::set(m_Nice, call);
        shownStroke_ = -1000;
        break;
    case kNextShot:
        golf_label::set(m_Stroke, Stroke);
        golf_label::set(m_Nice, call);
        golf_label::set(m_Green, Blank);
        if (shownStroke_ != GC->Stroke) {
            shownStroke_ = GC->Stroke;
            golf_label::set(StokeText, shownStroke_);
        }
        golf_label::set(m_Score, Blank);
        golf_label::set(m_Point, Blank);
        break;
    case kHoled:
        golf_label::set(m_Green, Blank);
        GreenAble = false;
        // Must come before the total, which uses the HolePoint it sets.
        ShowHoleResult();
        golf_label::set(m_Stroke, Blank);
        golf_label::set(m_Nice, Blank);
        golf_label::set(StokeText, Blank);
        shownStroke_ = -1000;
        // Assigned, not added up, because this case runs on every frame of the holed state and
        // would otherwise count the hole again and again.
        Total = HolePoint + CurrenPoint;
        if (shownTotal_ != Total) {
            shownTotal_ = Total;
            golf_label::set(TotalText, Total);
        }
        break;
    // The next-hole state keeps the result and total on show; only the club labels are still
    // updated.
    default:
        break;
    }
    ShowClub();
}

void Load_Text_Golf::ShowHoleResult() {
    const int hole = GC->HoleNum;
    if (hole < 0 || hole > Golf_Controller::kLastHole) return; // the previous points count
    HoleResult result;
    if (!ResultFor(Golf_Controller::ParOf(hole), GC->Stroke, result)) return;
    golf_label::set(m_Score, result.name);
    HolePoint = result.points;
    // Two pars in a row leave shownPoint_ at 0 although the label was cleared in between, so an
    // empty label also forces a rewrite. The null test guards the read of its text.
    if (shownPoint_ != HolePoint || !m_Point || m_Point->text.empty()) {
        shownPoint_ = HolePoint;
        char digits[8];
        std::string_view text;
        PointText(HolePoint, digits, text);
        golf_label::set(m_Point, text);
    }
}

void Load_Text_Golf::ShowClub() {
    const bool addressing = GC->Swing == golf_swing::kAddress || GC->Swing == golf_swing::kSwinging;
    // -1 matches no club, so all three labels go blank once the ball is struck; otherwise exactly
    // the matching one is filled.
    const int club = addressing ? golf_club::for_distance(GC->FlagDist) : -1;
    golf_label::set(m_Wood, club == golf_club::kWood ? Wood : Blank);
    golf_label::set(m_Iron, club == golf_club::kIron ? Iron : Blank);
    golf_label::set(m_Putter, club == golf_club::kPutter ? Putter : Blank);
}
