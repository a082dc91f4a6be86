/*
 * Turns the result a match left behind into stored tournament progress, then drives the result
 * screen until another scene loads. awake() takes the match record first, because start() picks
 * record_win() or record_loss() by the flag read there. update() then polls input and the bar and
 * hands over once to Continue(), which loads the next scene or opens the ladder and starts
 * AssignTextures(). Between methods the ladder travels through the preference store:
 * SetCharacterData() writes the places, AssignTextures() reads them back. continued_ and leaving_
 * are latches against a second Continue() and a repeated exit from the ladder.
 */
#include "src/sports/tennis_result/DanceScene.h"

#include <cctype>

#include <algorithm>

#include "src/input/Watch_Controller.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/ads/orrinAds.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneNames.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/tennis/MatchInfo.h"
#include "src/sports/tennis_result/TournamentKeys.h"

namespace keys = tournament_keys;

namespace {
ws::Preferences& prefs() { return ws::Preferences::current(); }
void add_int(const char* key, int delta) { prefs().set_int(key, prefs().get_int(key) + delta); }
} // namespace

DanceScene::DanceScene() {
    // The strings are the names the methods are registered under, so renaming a C++ method must
    // not silently change them.
    register_method("LoadBonus", [this] { LoadBonus(); });
    register_method("GoHome", [this] { GoHome(); });
    register_method("TryAd", [this] { TryAd(); });
    register_method("LoadCharacters", [this] { LoadCharacters(); });
}

void DanceScene::awake() {
    if (tournamentInfo) tournamentInfo->set_active(false);
    if (bonusButton) bonusButton->set_active(false);
    read_match_record();
}

// The match leaves its record on an object that survived the scene load;
// it is read once and goes away with this scene's wake-up.
void DanceScene::read_match_record() {
    MatchInfo* record = world().find_object_of_type<MatchInfo>();
    // Without a record, won keeps its earlier value, true by default, and start() acts on that.
    if (!record) return;
    won = record->won;
    if (score) score->text = record->scoreText;
    if (level) level->text = readable(record->levelText);
    // Comes last, since the texts above are read from a component of the object destroyed here.
    world().destroy(&record->game_object());
}

std::string DanceScene::readable(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters because the character tests are undefined for negative char values. A
        // space goes in only between a letter and a digit, so in "Cup12" the 1 gets one and the 2,
        // which follows a digit, does not.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (digit && i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])) != 0) out += ' ';
        out += text[i];
    }
    return out;
}

void DanceScene::start() {
    // The zero point for the settle time in go_on_asked().
    opened_at_ = static_cast<float>(world().time().time);
    if (bar) bar->set_fill_amount(0.0f);
    ADS = ADSOrrin ? ADSOrrin->get_component<orrinAds>() : nullptr;
    if (won) {
        record_win();
    } else {
        record_loss();
    }
    // The way into the arcade tour, beside the ladder's own way on.
    if (bonusButton) bonusButton->set_active(true);
    if (bonusLabel) bonusLabel->text = kBonusCaption;
    if (titleAnim) titleAnim->set_bool("Won", won);
    for (ws::MeshRenderer* r : renderers) {
        if (r) r->color = won ? winMat : loseMat;
    }
    // The progression is committed at once: leaving the app from this
    // screen loses nothing.
    prefs().save();
}

void DanceScene::record_win() {
    if (title) title->text = kWonTitle;
    if (player) player->set_integer("Type", kDanceWinner);
    if (opponent) opponent->set_integer("Type", kDanceLoser);
    // Read before the count can move on below, so the title names the tournament this match
    // belonged to, even when this win completes it.
    const int t = prefs().get_int(keys::kTournament);
    // Zero means the first win of a tournament, which needs a fresh ladder. The draw must precede
    // the increments, since it bases the opponent numbers on the match count before this win.
    if (prefs().get_int(keys::kMatchNumber) == 0) SetCharacterData();
    show_tournament_title(t);
    add_int(keys::kMatch, 1);
    add_int(keys::kMatchNumber, 1);
    if (prefs().get_int(keys::kMatchNumber) == keys::kMatchesPerTournament) {
        prefs().set_int(keys::kMatchNumber, 0);
        prefs().set_int(keys::kTournament, t + 1);
        wonTournament = true;
    }
    if (winAudio) winAudio->play();
}

void DanceScene::record_loss() {
    if (title) title->text = kLostTitle;
    if (player) player->set_integer("Type", kDanceLoser);
    if (opponent) opponent->set_integer("Type", kDanceWinner);
    // Kept before the reset because it is also the number of wins to take back: with a match count
    // of 7 and 2 wins in this tournament, the count returns to 5. The ladder check below then
    // works from the reduced count.
    const int m = prefs().get_int(keys::kMatchNumber);
    prefs().set_int(keys::kMatchNumber, 0);
    add_int(keys::kMatch, -m);
    // A loss before any win has no ladder to show yet (every place would
    // be the player's own picture): draw the one the player enters.
    if (!ladder_drawn()) SetCharacterData();
    if (loseAudio) loseAudio->play();
}

bool DanceScene::ladder_drawn() {
    const int opponent = prefs().get_int(keys::kPlayerOpponent);
    const int top = prefs().get_int(keys::kTopCharacter);
    const int bottom = prefs().get_int(keys::kBottomCharacter);
    // The ranges mirror the draws in SetCharacterData(); changing one side requires changing the
    // other.
    return (opponent == 2 || opponent == 3) && (top == 4 || top == 5) && (bottom == 6 || bottom == 7);
}

void DanceScene::show_tournament_title(int tournament) {
    if (!tournamentTitle || tournamentNames.empty()) return;
    const int count = static_cast<int>(tournamentNames.size());
    int i = tournament % count;
    // The remainder of a negative count is negative in C++: -1 with 3 names gives -1, which
    // becomes index 2.
    if (i < 0) i += count;
    const TournamentTitle& record = tournamentNames[static_cast<size_t>(i)];
    tournamentTitle->text = record.name;
    tournamentTitle->color = record.textColor;
    tournamentTitle->shadow_color = {record.textColor.r, record.textColor.g, record.textColor.b, 0.5f};
}

void DanceScene::SetCharacterData() {
    ws::Random& rnd = world().random();
    const int player_opponent = 2 + rnd.range(0, 2);
    const int top = 4 + rnd.range(0, 2);
    const int bottom = 6 + rnd.range(0, 2);
    const int winner = rnd.range(0, 2);
    prefs().set_int(keys::kPlayerOpponent, player_opponent);
    prefs().set_int(keys::kTopCharacter, top);
    prefs().set_int(keys::kBottomCharacter, bottom);
    prefs().set_int(keys::kWinner, winner);

    // From here the opponent numbers follow the match count. With a count of 5, place 1 gets 5,
    // the player's first opponent 6 and the finalist 7, while the other places get random numbers.
    const int a = prefs().get_int(keys::kMatch);
    prefs().set_int(keys::opponent(1).c_str(), a);
    const int b = rnd.range(0, 200);
    prefs().set_int(keys::opponent(2).c_str(), player_opponent == 2 ? a + 1 : b);
    prefs().set_int(keys::opponent(3).c_str(), player_opponent == 3 ? a + 1 : b);

    // The other half's finalist meets the player in the last match.
    const int finalist = winner == 1 ? bottom : top;
    for (int n = 4; n <= 7; ++n) prefs().set_int(keys::opponent(n).c_str(), rnd.range(0, 200));
    // Must follow the loop, which has just given this place a random number.
    prefs().set_int(keys::opponent(finalist).c_str(), a + 2);
}

void DanceScene::update() {
    const float dt = world().time().delta_time;
    // Advances by the frame's share of the duration: 0.02 s of 5 s adds 0.004. A duration of zero
    // or less fills the bar at once.
    if (bar) bar->set_fill_amount(duration > 0.0f ? bar->fill_amount() + dt / duration : 1.0f);
    // Called every frame, even when the answer goes unused, because it also keeps track of how
    // long the wrist has been low.
    const bool pressed = go_on_asked();
    // A missing bar counts as full, so the screen moves on without waiting.
    const bool full = !bar || bar->fill_amount() >= 1.0f;

    // full stays true once reached, so continued_ is what keeps Continue() from starting again on
    // each later frame.
    if ((pressed || full) && ladder_hidden() && !continued_) {
        continued_ = true;
        check_ads();
        start_sequence(Continue());
    }

    // Set by Continue() after a loss, so the tap that opened the ladder does not also leave it.
    if (moveIndicator) {
        if (playerIndicator) {
            playerIndicator->set_position(
                ws::Vector3::move_towards(playerIndicator->position(), indicatorTarget, indicatorSpeed * dt));
        }
        if (pressed && !leaving_) {
            ++UI_Manager::AdRewardedCount;
            check_ads();
            start_sequence(LoadScene(false));
        }
    }
}

ws::Sequence DanceScene::Continue() {
    if (won) {
        leaving_ = true;
        world().load_scene(nextScene);
        co_return;
    }
    if (tournamentInfo) tournamentInfo->set_active(true);
    if (mainPanel) mainPanel->set_trigger("Fade");
    // After the reset of the start-up this is -1: the ladder of a new
    // tournament, with the player at its first place.
    start_sequence(AssignTextures(prefs().get_int(keys::kMatchNumber) - 1));
    // Matches the reveal in AssignTextures(): at 0.4 s per step the first four pictures appear
    // after 0.8, 1.2, 1.6 and 2.0 s, and taps can leave the ladder from about 2.0 s.
    co_await ws::wait(5.0f * revealDelay);
    moveIndicator = true;
}

ws::Sequence DanceScene::AssignTextures(int tournamentMatch) {
    const int m = tournamentMatch;
    const int top = prefs().get_int(keys::kTopCharacter);
    const int bottom = prefs().get_int(keys::kBottomCharacter);
    // The indices below reach 2, so a shorter list leaves the marker where the scene put it.
    if (targets.size() >= 3) {
        indicatorTarget = targets[m < 1 ? 1 : 2]->position();
        if (playerIndicator) {
            const size_t from = m <= 0 ? 0 : (wonTournament ? 2 : 1);
            playerIndicator->set_position(targets[from]->position());
        }
    }
    // The ladder shows only after a loss: the player is out, and the marker
    // stays where the player went out instead of moving on up the ladder.
    if (!won && playerIndicator) indicatorTarget = playerIndicator->position();
    if (outLabel) outLabel->text = won ? "" : kOutText;
    const float delay = m <= 0 ? revealDelay : 0.0f;
    co_await ws::wait(2.0f * delay);
    show_picture(0, 0);
    co_await ws::wait(delay);
    show_picture(1, prefs().get_int(keys::kPlayerOpponent));
    co_await ws::wait(delay);
    show_picture(2, top);
    co_await ws::wait(delay);
    show_picture(3, bottom);
    if (m <= 0) co_return;
    co_await ws::wait(revealDelay);
    show_picture(4, 0);
    co_await ws::wait(revealDelay);
    show_picture(5, prefs().get_int(keys::kWinner) == 1 ? bottom : top);
}

ws::Sequence DanceScene::LoadScene(bool bonus) {
    // Set before the wait, so further taps during the delay do not start another load from
    // update().
    leaving_ = true;
    if (transition) transition->set_trigger("transition");
    // The bonus route skips the level test and goes to nextScene at any stored level.
    if (!bonus && prefs().get_int(keys::kLevel) < kLevelForNextScene) {
        co_await ws::wait(kHomeMenuDelay);
        world().load_scene(scene_names::kHomeMenu);
    } else {
        world().load_scene(nextScene);
    }
}

void DanceScene::LoadBonus() { start_sequence(LoadScene(true)); }

void DanceScene::GoHome() {
    if (leaving_) return;
    leaving_ = true;
    // Also stops update() from starting Continue() when the bar fills before the new scene is in
    // place.
    continued_ = true;
    check_ads();
    world().load_scene(scene_names::kHomeMenu);
}

// A stored character number outside the pictures (a damaged store) leaves
// the slot as it was rather than reading past the pictures.
void DanceScene::show_picture(size_t slot, int character) {
    if (slot >= images.size() || !images[slot]) return;
    if (character < 0 || static_cast<size_t>(character) >= characterTextures.size()) {
        ws::Log::warning("DanceScene: no ladder picture for character " + std::to_string(character));
        return;
    }
    images[slot]->set_sprite(characterTextures[static_cast<size_t>(character)]);
}

bool DanceScene::go_on_asked() {
    bool asked = false;
    if (const ws::Input* input = ws::Input::of(world())) {
        // A tap on one of the screen's buttons is that button's, not a go-on.
        const ws::EventSystem* events = ws::EventSystem::of(world());
        // The parent search covers a touch that lands on a child of a button, such as its caption.
        const bool on_control = events && events->touch_hovered() &&
                                events->touch_hovered()->get_component_in_parent<ws::Selectable>();
        asked = (input->touch_count() > 0 && input->get_touch(0).phase == ws::TouchPhase::Began && !on_control) ||
                input->get_key_down(ws::KeyCode::Return) || input->get_key_down(ws::KeyCode::Space) ||
                input->get_key_down(ws::KeyCode::Escape);
    }
    if (WC && Watch_Controller::WatchC) {
        const float now = static_cast<float>(world().time().time);
        if (WC->Tx >= kRaisedTiltX) {
            const float settled = opened_at_ + kSettleSeconds;
            // The hold is counted from the later of going low and settling. Opened at 10.0 and low
            // from 10.2, the hold starts at 11.5, so a raise at 11.8 is ignored and one at 12.0
            // counts.
            asked = asked || (low_since_ >= 0.0f && now - std::max(low_since_, settled) >= kLowHoldSeconds);
            // Cleared on every raised frame, accepted or not, so one raise answers at most once
            // and the wrist must go low again before the next.
            low_since_ = -1.0f;
        } else if (low_since_ < 0.0f) {
            low_since_ = now;
        }
    }
    return asked;
}

bool DanceScene::ladder_hidden() const { return !tournamentInfo || !tournamentInfo->active_self(); }

void DanceScene::check_ads() {
    if (ADS) ADS->Check();
}
