/*
 * Follows the controller's point totals from frame to frame, turns their changes into streaks and
 * smash winners, and once the match is decided books the outcome and saves it. update() gathers
 * the facts and hands them to settle(), which changes only the progress it is given. The settled_
 * flag is set before that, so a match pays out once.
 */
#include "src/sports/arcade_tennis/Tour_Match.h"

#include <algorithm>

#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"

void Tour_Match::update() {
    if (!TC || settled_) return;
    // The player's last swing of the point: a point won right after a smash
    // is a smash winner.
    if (TP && TP->SwingR) smash_this_point_ = TP->SwingAng == Tennis_Player::kHitSmash;
    if (TC->Count > last_count_) {
        ++streak_;
        facts_.best_streak = std::max(facts_.best_streak, streak_);
        if (smash_this_point_) ++facts_.smash_winners;
    }
    if (TC->Miss > last_miss_) streak_ = 0;
    // Cleared only after the smash was counted above; the flag must not carry over into the next
    // point.
    if (TC->Count != last_count_ || TC->Miss != last_miss_) smash_this_point_ = false;
    last_count_ = TC->Count;
    last_miss_ = TC->Miss;
    if (!TC->match_over()) return;

    settled_ = true;
    facts_.tournament = Progress.tournament;
    facts_.round = Progress.round;
    facts_.points_won = TC->Count;
    facts_.points_lost = TC->Miss;
    facts_.won = TC->Count > TC->Miss;
    settle(Progress, facts_, Opponent.name);
    tour::TourSave::save(Progress);
}

tour::LastMatch Tour_Match::settle(tour::TourProgress& p, const tour::MatchFacts& facts, const std::string& opponent) {
    tour::LastMatch last;
    last.played = true;
    last.won = facts.won;
    last.tournament = facts.tournament;
    last.round = facts.round;
    last.opponent = opponent;
    last.points_won = facts.points_won;
    last.points_lost = facts.points_lost;
    for (const tour::DiamondLine& l : tour::diamonds_for(facts)) last.lines.push_back({l.what, l.diamonds});
    int earned = 0;
    for (const tour::ReportLine& l : last.lines) earned += l.diamonds;
    // Only the purse is capped; the report keeps the full amounts.
    p.diamonds = std::min(p.diamonds + earned, tour::TourSave::kMaxDiamonds);
    if (facts.won) {
        ++p.matches_won;
        // Rounds count from 0, so kRounds - 1 is the final.
        if (facts.round >= tour::kRounds - 1) {
            last.tournament_won = true;
            p.trophies.push_back(facts.tournament);
            ++p.tournament;
            p.round = 0;
        } else {
            p.round = facts.round + 1;
        }
    } else {
        ++p.matches_lost;
        p.round = 0; // a loss ends the run: the bracket starts again
    }
    // The result screen reads this report from the save, so it must be stored before saving.
    p.last = last;
    return last;
}
