/*
 * Runs the tour's lobby: it loads the saved progress, shows it in the labels, the bracket and the
 * shop rows, and answers the buttons. Progress is the single state behind the screen; handlers
 * change it and then call Refresh, which writes the labels anew from it. A purchase or a change of
 * character is saved before that refresh.
 */
#include "src/sports/arcade_tennis/Tour_Lobby.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/kit/Menu.h"
#include "src/kit/ui_builders.h"
#include "src/platform/SceneNames.h"
#include "src/platform/SceneTransition.h"

namespace {

// Labels may be null, so a scene that leaves one out still works.
void set(ws::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Does nothing when the panel is null or has no Menu component.
void open_panel(ws::GameObject* panel, bool open) {
    if (Menu* m = panel ? panel->get_component<Menu>() : nullptr) m->SetIsOpen(open);
}

std::string diamonds(int n) { return std::to_string(n) + (n == 1 ? " diamond" : " diamonds"); }

} // namespace

// The callbacks hold this, so the object must stay in place for as long as they can be called.
Tour_Lobby::Tour_Lobby() {
    register_method("Btn_Play", [this] { Btn_Play(); });
    register_method("Btn_Shop", [this] { Btn_Shop(); });
    register_method("Btn_Home", [this] { Btn_Home(); });
    register_method("Btn_CloseShop", [this] { Btn_CloseShop(); });
}

// Progress has to be loaded before Refresh, which reads nothing else for the player's state.
void Tour_Lobby::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    Progress = tour::TourSave::load();
    Refresh();
}

void Tour_Lobby::click() {
    if (Naudio) Naudio->play_one_shot(kit::ui::clip(world(), kit::ui::kClickClip));
}

void Tour_Lobby::Refresh() {
    const tour::TourProgress& p = Progress;
    const int t = tour::series_index(p.tournament);
    const tour::Tournament& tm = tour::tournament(t);
    set(Purse, diamonds(p.diamonds));
    set(ShopPurse, "You have " + diamonds(p.diamonds));
    const tour::Character* c = tour::find_character(p.equipped);
    // The starter is in the character table, so c is not null after this line and is used below
    // without a test.
    if (!c) c = tour::find_character(tour::kStarter);
    set(Character, c->name);
    set(Trait, c->trait_text);
    set(TournamentName, std::string(tm.name) + " - " + tour::round_name(p.round));
    set(Trophies, p.trophies.empty() ? std::string("No trophy yet")
                                     : std::to_string(p.trophies.size()) +
                                           (p.trophies.size() == 1 ? " trophy won" : " trophies won"));
    const tour::Seat next = tour::opponent(t, p.round);
    set(NextOpponent, next.name);
    set(NextStrength, "Strength " + std::to_string(next.strength) + " of 9");

    // The bracket: every seat of the quarter-finals, then who went on.
    const auto seats = tour::bracket(t);
    const auto winners = tour::other_winners(t);
    for (size_t s = 0; s < seats.size(); ++s) set(Seats[s], seats[s].name);
    for (size_t m = 0; m < Semis.size(); ++m) {
        // The player's own match shows "?" until the player has won it. The others show their
        // winners from the start: in the Seaside Open winners[0][1] is seat 2, Dot Marlow.
        const bool player_match = m == 0;
        set(Semis[m], player_match ? (p.round >= 1 ? "You" : "?") : seats[static_cast<size_t>(winners[0][m])].name);
    }
    set(Finalists[0], p.round >= 2 ? "You" : "?");
    set(Finalists[1], seats[static_cast<size_t>(winners[1][1])].name);

    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < Rows.size() && i < tour::characters().size(); ++i) {
        const tour::Character& ch = tour::characters()[i];
        const bool owned = p.owns(ch.id);
        // Tested ahead of owned in the labels, because an equipped character is owned as well.
        const bool equipped = p.equipped == ch.id;
        set(Rows[i].state, equipped ? "Equipped" : owned ? "Owned" : diamonds(ch.price));
        set(Rows[i].button, equipped ? "Playing" : owned ? "Equip" : "Buy");
    }
    if (ShowCharacter) ShowCharacter(*c);
}

void Tour_Lobby::Btn_Play() {
    click();
    platform::SceneTransition::load(world(), scene_names::kTennisTourMatch);
}

// Sets the message on each opening, so the answer to an earlier purchase does not linger.
void Tour_Lobby::Btn_Shop() {
    click();
    set(ShopMessage, "Diamonds buy players. The one you equip plays every tour match.");
    open_panel(ShopPanel, true);
    Refresh();
}

void Tour_Lobby::Btn_CloseShop() {
    click();
    open_panel(ShopPanel, false);
}

void Tour_Lobby::Btn_Home() {
    click();
    world().load_scene(scene_names::kHomeMenu);
}

// One button serves three cases: already equipped only says so, owned switches, and not owned buys
// and equips in one step. An index outside the table ends after the click sound.
void Tour_Lobby::Btn_Character(int index) {
    click();
    if (index < 0 || index >= static_cast<int>(tour::characters().size())) return;
    const tour::Character& ch = tour::characters()[static_cast<size_t>(index)];
    if (Progress.equipped == ch.id) {
        set(ShopMessage, std::string(ch.name) + " is already playing for you.");
        return;
    }
    if (!Progress.owns(ch.id)) {
        // An exact amount is enough: 60 diamonds buy Mia and leave 0, while 59 are refused with
        // nothing changed.
        if (Progress.diamonds < ch.price) {
            set(ShopMessage, std::string("Not enough diamonds: ") + ch.name + " costs " + std::to_string(ch.price) +
                                 ", you have " + std::to_string(Progress.diamonds) + ". Win tour matches to earn more.");
            return;
        }
        Progress.diamonds -= ch.price;
        Progress.owned.push_back(ch.id);
        set(ShopMessage, std::string("You bought ") + ch.name + " for " + diamonds(ch.price) + ". " + ch.name +
                             " plays your next match.");
    } else {
        set(ShopMessage, std::string(ch.name) + " plays your next match.");
    }
    // Reached by both a purchase and a switch. Saving waits until diamonds, owned and equipped
    // have all changed, so the file never gets a character paid for but not owned.
    Progress.equipped = ch.id;
    tour::TourSave::save(Progress);
    Refresh();
}
