#pragma once
// PanelTrio: the three panels every sport controller carries: the game
// panel, the quit confirmation and the "next" (between-games) panel, with
// their animators GA, QU and NE. A controller inherits it beside
// ws::Behaviour, fetches the animators when its scene starts, and builds
// its handlers on the common cores below, adding its own effects:
//
//   class Golf_Controller : public ws::Behaviour, public PanelTrio { ... };
//   void Golf_Controller::start() { fetch_panel_animators(); ... }
//   void Golf_Controller::ReGameMenu() { re_game_menu_core(); }
//   void Golf_Controller::update() { if (back_key_held(world())) GoQuitMenu(); ... }
//
// Panels open and close only through their animator's "IsOpen"; every
// call is safe while a panel or animator is missing from the scene.

#include <initializer_list>
#include <vector>

namespace ws {
class Animator;
class GameObject;
class World;
} // namespace ws

class Menu;

class PanelTrio {
public:
    ws::GameObject* Game = nullptr; // the game panel
    ws::GameObject* Quit = nullptr; // the quit confirmation
    ws::GameObject* Next = nullptr; // the "next" panel
    ws::Animator* GA = nullptr;
    ws::Animator* QU = nullptr;
    ws::Animator* NE = nullptr;

    // When the scene starts: the animators of Game, Quit and Next (Quit
    // pauses play while open, through the scene's TimeScale), and every
    // other panel of the scene (end cards, result panels ...) but those
    // named in `play_panels`: panels that stay open during play beside the
    // game panel (a calls strip, a score card) and so never hold it.
    void fetch_panel_animators(std::initializer_list<const ws::GameObject*> play_panels = {});

    // The "next" panel, or an end or result card of the sport, that covers
    // play: while its animator's "IsOpen" is set, the scene's TimeScale
    // holds play (game time stands still). Call it when the scene starts,
    // after fetch_panel_animators (which registers the quit panel):
    //   pause_while_open(Next);
    // What the sport runs under the card while it is open must then wait on
    // the frame clock (ws::wait_unscaled, unscaled_time): a card that
    // leaves by itself times its leave there, and shows its countdown.
    void pause_while_open(const ws::GameObject* panel);

    // A panel that is not a Menu but shown by activating it (a game-over
    // card): while it is active, play is held too.
    void hold_while_shown(const ws::GameObject* panel);

    // Whether the sport takes no play input (throws, swings, steps, punches)
    // this frame: a panel other than the game panel is open, the game is
    // paused, or the finger rests on one of the interface's controls (the
    // Menu button is no place to aim from).
    bool play_held(ws::World& world) const;

    // ReGameMenu: quit panel closed, game panel open (the choice to stay).
    void re_game_menu_core();
    // GoQuitMenu, and the back key: quit panel open, game panel closed.
    void go_quit_menu_core();
    // GONext: "next" panel closed, game panel open, goNext false (pass
    // nullptr where the sport has no goNext).
    void go_next_core(bool* goNext);
    void close_next_panel();

    // The back key as every sport but tennis polls it: only on the device,
    // true on every frame while it is held.
    static bool back_key_held(const ws::World& world);
    // The back key as tennis polls it: on every platform, once per press.
    static bool back_key_pressed(const ws::World& world);

    // Sets "IsOpen" on an animator that may be missing.
    static void set_open(ws::Animator* animator, bool open);
    static bool is_open(const ws::Animator* animator);

private:
    std::vector<const Menu*> other_panels_;
    std::vector<const ws::GameObject*> shown_panels_;
};
