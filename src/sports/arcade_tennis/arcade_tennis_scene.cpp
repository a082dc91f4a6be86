// The arcade tour's three scenes: the lobby with its shop, the tour match
// on the tennis court, and the match's result.

#include "src/sports/arcade_tennis/ArcadeTennisScene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/kit/Reflow.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/ui_builders.h"
#include "src/kit/world_builders.h"
#include "src/sports/arcade_tennis/TourBook.h"
#include "src/sports/arcade_tennis/TourSave.h"
#include "src/sports/arcade_tennis/Tour_Lobby.h"
#include "src/sports/arcade_tennis/Tour_Match.h"
#include "src/sports/arcade_tennis/Tour_Result.h"
#include "src/sports/arcade_tennis/Tour_Stage.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"

namespace scenes {

namespace ui = kit::ui;

namespace {

using ws::Color;
using ws::GameObject;
using ws::Vector3;
using S = ArcadeTennisScene;

// The tour's own look: night blue with gold, apart from the ladder's.
const Color kTourBackground = Color::rgb8(18, 24, 52);
const Color kTourCard = Color::rgb8(30, 40, 84);
const Color kGold = Color::rgb8(250, 200, 60);
const Color kPale = Color::rgb8(225, 230, 245);
const Color kDim = Color::rgb8(150, 160, 195);

// The equipped character as the kit figure.
kit::FigureLook look_of(const tour::Character& c) {
    // Starts from the ordinary tennis player's look, so whatever a tour character does not define
    // stays as in the ordinary match.
    kit::FigureLook look = tennis_player_look();
    look.skin = c.skin;
    look.shirt = c.shirt;
    look.trousers = c.shorts;
    look.hair = c.hair;
    look.sleeves = c.sleeves;
    look.height = c.height;
    return look;
}

// The court a tournament is played on: the seaside's hard court in the
// tournament's teal on sand, clay, grass, and the masters' purple court
// under a night sky.
CourtSurface venue_of(const tour::Tournament& t) {
    // Hard breaks out to the return below the switch, which also serves a value without a case.
    // Both hard courts darken the tournament's colour, by 15 percent at night and 10 percent by
    // day.
    switch (t.court) {
    case tour::Court::Clay: return clay_court();
    case tour::Court::Grass: return grass_court();
    case tour::Court::NightHard:
        return hard_court(Color::lerp(t.colour, Color::black(), 0.15f), Color::rgb8(38, 42, 78), Color::rgb8(14, 18, 42));
    case tour::Court::Hard: break;
    }
    return hard_court(Color::lerp(t.colour, Color::black(), 0.1f), Color::rgb8(214, 196, 150), Color::rgb8(130, 195, 235));
}

// An equipped id that is not in the character table falls back to the starter. The starter's
// lookup is dereferenced directly, so kStarter has to stay in that table. The reference does not
// point into the progress passed in.
const tour::Character& equipped(const tour::TourProgress& p) {
    const tour::Character* c = tour::find_character(p.equipped);
    return c ? *c : *tour::find_character(tour::kStarter);
}

// Gives ui::button the tour's colours: a gold face with night-blue text unless the caller chooses
// others. Shop and both Home buttons pass the pale face, which leaves gold to the main action.
ws::Button& tour_button(GameObject& parent, const std::string& name, const std::string& caption, const ui::Box& box,
                        const std::string& handler, std::function<void()> call, Color face = kGold,
                        Color text = kTourBackground) {
    return ui::button(parent, name, caption, box, handler, std::move(call), face, text);
}

// ---------------------------------------------------------------- lobby

void build_stage(ws::World& world, Tour_Lobby& lobby) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({40.0f, -20.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    GameObject& cam = world.create_object("StageCamera");
    cam.transform().set_position({0.0f, 1.1f, -3.6f});
    cam.transform().set_euler_angles({6.0f, 0.0f, 0.0f});
    // No screen area is set here, because Tour_Stage::update() sets the camera's rect each frame
    // from the screen's size and orientation.
    ws::Camera& camera = cam.add_component<ws::Camera>();
    camera.field_of_view = 40.0f;
    camera.background_color = kTourCard;
    camera.depth = 1;

    GameObject& turntable = world.create_object("Turntable");
    // Parented to the turntable, as the figure is, so both turn together when Tour_Stage changes
    // its yaw.
    kit::build::shape(world, "Podium", ws::Primitive::Cylinder, kGold, {0.0f, -0.05f, 0.0f}, {1.4f, 0.05f, 1.4f},
                      &turntable.transform());
    auto& stage = turntable.add_component<Tour_Stage>();
    stage.Camera = &camera;
    stage.Turntable = &turntable.transform();

    // The lobby keeps the callback and uses it after this function has returned, so it holds plain
    // pointers by value. The world and the turntable have to outlive it.
    ws::World* w = &world;
    ws::Transform* table = &turntable.transform();
    lobby.ShowCharacter = [w, table](const tour::Character& c) {
        // Finds the previous figure by its path, so the names "Turntable" and "Figure" must match
        // the objects created here. Without the removal a second figure would stand inside the
        // first after a change of character; on the first call there is nothing to remove.
        if (ws::GameObject* old = w->find("/Turntable/Figure")) w->destroy(old);
        kit::humanoid(*w, "Figure", look_of(c), nullptr, table);
    };
}

// Lays out the bracket as empty or "?" labels and leaves their pointers in the lobby, which writes
// the names. The layout is tied to eight seats: the gap after seat 3, the four semi-final plates
// and the two final plates must change along with kBracketSize.
void build_bracket(GameObject& parent, Tour_Lobby& lobby) {
    GameObject& bracket = ui::rect(parent, "Bracket", ui::centered(40, -20, 560, 480));
    ui::portrait(bracket, ui::centered(0, -122, 700, 480));
    ui::image(bracket, "Card", ui::fill(), kTourCard, ui::kCardSprite);
    lobby.TournamentName = &ui::label(bracket, "Tournament", "", ui::top(20, 540, 44), ui::kHeadingSize, kGold);
    // Three columns: the quarter-finals' eight seats, the four semi-finalists, the two finalists.
    const float colX[3] = {-175.0f, 20.0f, 190.0f};
    // Goes with colX entry by entry. The columns run from -260 to -90, -65 to 105 and 115 to 265,
    // which keeps them apart and inside the card's 560 width (-280 to 280).
    const float colW[3] = {170.0f, 170.0f, 150.0f};
    const float head = 150.0f;
    ui::label(bracket, "QF", "Quarter-finals", ui::centered(colX[0], head, colW[0], 28), ui::kSmallSize, kDim);
    ui::label(bracket, "SF", "Semi-finals", ui::centered(colX[1], head, colW[1], 28), ui::kSmallSize, kDim);
    ui::label(bracket, "F", "Final", ui::centered(colX[2], head, colW[2], 28), ui::kSmallSize, kDim);
    const Color plate = Color::rgb8(50, 62, 116);
    // Seats are 42 apart, leaving 8 between plates 34 high, and from seat 4 on a further 14 sets
    // the halves of the draw apart. Seat 0 is at 118, seat 3 at -8, seat 4 at -64 and seat 7 at
    // -190.
    const auto seat_y = [](int s) { return 118.0f - 42.0f * static_cast<float>(s) - (s >= 4 ? 14.0f : 0.0f); };
    for (int s = 0; s < tour::kBracketSize; ++s) {
        const float y = seat_y(s);
        ui::image(bracket, "SeatPlate" + std::to_string(s), ui::centered(colX[0], y, colW[0], 34), s == 0 ? kGold : plate,
                  ui::kButtonSprite);
        lobby.Seats[static_cast<size_t>(s)] =
            &ui::label(bracket, "Seat" + std::to_string(s), "", ui::centered(colX[0], y, colW[0] - 10, 34), ui::kSmallSize,
                       s == 0 ? kTourBackground : kPale);
    }
    for (int m = 0; m < 4; ++m) {
        // Halfway between the two seats that feed this semi-final place. For m = 1 these are seats
        // 2 and 3 at 34 and -8, so the plate is at 13.
        const float y = (seat_y(2 * m) + seat_y(2 * m + 1)) * 0.5f;
        ui::image(bracket, "SemiPlate" + std::to_string(m), ui::centered(colX[1], y, colW[1], 34), plate, ui::kButtonSprite);
        lobby.Semis[static_cast<size_t>(m)] =
            &ui::label(bracket, "Semi" + std::to_string(m), "?", ui::centered(colX[1], y, colW[1] - 10, 34), ui::kSmallSize, kPale);
    }
    for (int f = 0; f < 2; ++f) {
        // Halfway between the outer seats of one half of the draw, which is also the middle of its
        // two semi-final plates. The first finalist is at (118 - 8) / 2 = 55, the second at (-64 -
        // 190) / 2 = -127.
        const float y = (seat_y(4 * f) + seat_y(4 * f + 3)) * 0.5f;
        ui::image(bracket, "FinalPlate" + std::to_string(f), ui::centered(colX[2], y, colW[2], 34), plate, ui::kButtonSprite);
        lobby.Finalists[static_cast<size_t>(f)] =
            &ui::label(bracket, "Finalist" + std::to_string(f), "?", ui::centered(colX[2], y, colW[2] - 10, 34), ui::kSmallSize, kPale);
    }
}

// The next opponent, above the lobby's buttons.
void build_next(GameObject& parent, Tour_Lobby& lobby) {
    GameObject& next = ui::rect(parent, "Next", ui::anchored({1, 0.5f}, -30, 180, 280, 130));
    // On a tall screen the card moves to the bottom, just above the row of buttons: they start at
    // 30 and are 90 high, so they end at 120, and the card begins at 136.
    ui::portrait(next, ui::anchored({0.5f, 0}, 0, 136, 680, 130));
    ui::image(next, "Card", ui::fill(), kTourCard, ui::kCardSprite);
    ui::label(next, "Caption", "Your next opponent", ui::top(14, 260, 28), ui::kSmallSize, kDim);
    lobby.NextOpponent = &ui::label(next, "NextOpponent", "", ui::top(44, 260, 44), ui::kHeadingSize, kPale);
    lobby.NextStrength = &ui::label(next, "NextStrength", "", ui::top(90, 260, 30), ui::kBodySize, kGold);
}

void build_shop(GameObject& canvas, Tour_Lobby& lobby) {
    GameObject& shop = ui::animated_panel(canvas, "Shop", ui::fill(), false, kTourBackground);
    lobby.ShopPanel = &shop;
    ui::label(shop, "Title", "Player shop", ui::top(50, 600, 64), ui::kTitleSize, kGold);
    lobby.ShopPurse = &ui::label(shop, "Purse", "", ui::top(118, 600, 34), ui::kBodySize, kPale);
    lobby.ShopMessage = &ui::label(shop, "Message", "", ui::top(154, 1100, 34), ui::kBodySize, kPale);
    ui::portrait(lobby.ShopMessage->game_object(), ui::top(160, 680, 70));
    for (size_t i = 0; i < tour::characters().size(); ++i) {
        const tour::Character& c = tour::characters()[i];
        // Two columns on a wide screen, filled left to right and then down: i = 3 gives column 1,
        // row 1, centred at x = 300 and y = 95 - 138 = -43. On a tall screen the rows form a
        // single column instead, where the same row is at 330 - 3 * 148 = -114.
        const int col = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        GameObject& r = ui::rect(shop, "Row" + std::to_string(i),
                                 ui::centered(-300.0f + 600.0f * static_cast<float>(col), 95.0f - 138.0f * static_cast<float>(row), 580, 128));
        ui::portrait(r, ui::centered(0, 330.0f - 148.0f * static_cast<float>(i), 690, 138));
        ui::image(r, "Card", ui::fill(), kTourCard, ui::kCardSprite);
        // A small portrait from the character's own colours. The face, 36 wide at 37, and the
        // shirt, 70 wide at 20, share the same middle at 55. The hair comes after the face because
        // it overlaps the face's upper edge.
        ui::image(r, "Shirt", ui::anchored({0, 0.5f}, 20, 0, 70, 90), c.shirt, ui::kCardSprite);
        ui::image(r, "Face", ui::anchored({0, 0.5f}, 37, 24, 36, 36), c.skin, ui::kButtonSprite);
        ui::image(r, "Hair", ui::anchored({0, 0.5f}, 37, 40, 36, 12), c.hair, ui::kButtonSprite);
        ui::label(r, "Name", c.name, ui::anchored({0, 1}, 110, -12, 200, 40), ui::kHeadingSize, kGold, ws::TextAnchor::MiddleLeft);
        ui::label(r, "Trait", c.trait_text, ui::anchored({0, 0}, 110, 12, 290, 62), ui::kSmallSize, kPale, ws::TextAnchor::UpperLeft);
        lobby.Rows[i].state =
            &ui::label(r, "State", "", ui::anchored({1, 1}, -20, -14, 150, 34), ui::kBodySize, kDim, ws::TextAnchor::MiddleRight);
        Tour_Lobby* l = &lobby;
        // Copied for the callback, so that each row's button keeps its own index after the loop
        // has moved on.
        const int index = static_cast<int>(i);
        ws::Button& b = tour_button(r, "Btn_Buy", "Buy", ui::anchored({1, 0}, -20, 14, 150, 56),
                                    "Tour_Lobby.Btn_Character", [l, index] { l->Btn_Character(index); });
        // The caption is taken from the button's first child, so that the lobby can change its
        // wording later. It stays null when the button has no child, and code that writes to it
        // has to allow for that.
        lobby.Rows[i].button = b.game_object().transform().child_count() > 0
                                   ? b.game_object().transform().child(0)->game_object().get_component<ws::Text>()
                                   : nullptr;
    }
    Tour_Lobby* l = &lobby;
    tour_button(shop, "Btn_Close", "Back", ui::anchored({0.5f, 0}, 0, 30, 260, 70), "Tour_Lobby.Btn_CloseShop",
                [l] { l->Btn_CloseShop(); });
}

} // namespace

void build_tennis_tour_lobby(ws::World& world) {
    ui::main_camera(world, kTourBackground).transform().set_position({0.0f, 50.0f, -10.0f}); // sees nothing but sky
    GameObject& manager = world.create_object(S::kLobbyManager);
    manager.add_component<ws::AudioSource>();
    // Created before the stage, the bracket and the shop, because their builders store label
    // pointers and the figure callback in this component.
    auto& lobby = manager.add_component<Tour_Lobby>();
    build_stage(world, lobby);

    GameObject& canvas = ui::canvas(world);
    GameObject& main = ui::rect(canvas, "Lobby", ui::fill());
    ui::label(main, "Title", "Arcade Tour", ui::top(44, 520, 64), ui::kTitleSize, kGold);
    lobby.Purse = &ui::label(main, "Purse", "", ui::anchored({1, 1}, -40, -30, 300, 44), ui::kHeadingSize, kGold,
                             ws::TextAnchor::MiddleRight);
    // On a tall screen the purse and the trophies move below the title, which starts at 44 and is
    // 64 high, so it ends at 108 from the top.
    ui::portrait(lobby.Purse->game_object(), ui::anchored({0.5f, 1}, -20, -118, 330, 44));
    lobby.Trophies = &ui::label(main, "Trophies", "", ui::anchored({1, 1}, -40, -72, 300, 30), ui::kBodySize, kPale,
                                ws::TextAnchor::MiddleRight);
    ui::portrait(lobby.Trophies->game_object(), ui::anchored({1, 1}, -30, -124, 300, 34));
    lobby.Trophies->alignment = ws::TextAnchor::MiddleRight;

    // Under the stage: who plays.
    // On a tall screen the block sits between the stage and the bracket.
    GameObject& who = ui::rect(main, "Player", ui::anchored({0, 0}, 10, 30, 360, 100));
    ui::portrait(who, ui::anchored({0.5f, 1}, 0, -430, 680, 88));
    lobby.Character = &ui::label(who, "Name", "", ui::top(10, 360, 40), ui::kHeadingSize, kGold);
    lobby.Trait = &ui::label(who, "Trait", "", ui::top(54, 360, 34), ui::kSmallSize, kPale);
    ui::portrait(lobby.Trait->game_object(), ui::top(54, 680, 34));

    build_bracket(main, lobby);
    build_next(main, lobby);

    Tour_Lobby* l = &lobby;
    ws::Button& play = tour_button(main, "Btn_Play", "Play", ui::anchored({1, 0.5f}, -50, 60, 240, 90),
                                   "Tour_Lobby.Btn_Play", [l] { l->Btn_Play(); });
    // On a tall screen the three buttons form one row along the bottom. Their centres at -235, 0
    // and 235 with a width of 210 leave gaps of 25.
    ui::portrait(play.game_object(), ui::anchored({0.5f, 0}, -235, 30, 210, 90));
    ws::Button& shop = tour_button(main, "Btn_Shop", "Shop", ui::anchored({1, 0.5f}, -50, -50, 240, 76),
                                   "Tour_Lobby.Btn_Shop", [l] { l->Btn_Shop(); }, kPale);
    ui::portrait(shop.game_object(), ui::anchored({0.5f, 0}, 0, 30, 210, 90));
    ws::Button& home = tour_button(main, "Btn_Home", "Home", ui::anchored({1, 0.5f}, -50, -146, 240, 76),
                                   "Tour_Lobby.Btn_Home", [l] { l->Btn_Home(); }, kPale);
    ui::portrait(home.game_object(), ui::anchored({0.5f, 0}, 235, 30, 210, 90));
    for (ws::Button* b : {&play, &shop, &home}) ui::click_sound(*b);

    build_shop(canvas, lobby);
}

// ---------------------------------------------------------------- match

void build_tennis_tour_match(ws::World& world) {
    // Loaded once and used for the court, the opponent and Tour_Match, so that all of them speak
    // of the same match. Tour_Match gets a copy, settles into it and saves that copy.
    tour::TourProgress progress = tour::TourSave::load();
    const tour::Character& who = equipped(progress);
    // Has to come first: the code below changes objects of the finished court, which it finds by
    // tag or path.
    build_tennis_court(world, look_of(who), venue_of(tour::tournament(progress.tournament)));

    // opponent() takes the series index derived from the tournament number, while tournament()
    // takes the number itself. That number goes up by one with each final won.
    const tour::Seat opponent = tour::opponent(tour::series_index(progress.tournament), progress.round);
    const tour::OpponentPlay play = tour::opponent_play(opponent.strength);

    auto* tc = world.find_component_with_tag<Tennis_Controller>(TennisScene::kControlTag);
    // Without a controller this setup is skipped, and Tour_Match::update() then returns at once
    // because its TC is null.
    if (tc) {
        tc->FirstTo = tour::kPointsToWin;
        tc->LevelKey = ""; // the tour's opponents are not the ordinary match's level
        tc->level = play.level;
        tc->ResultScene = S::kResult;
    }
    // The opponent's reaction: where in their half they start to chase.
    if (GameObject* area = world.find("/Enemy_Area")) {
        // Stretches the chase zone from chase_start_z to the fixed end: the object goes to the
        // middle of the two, and the box is as long as their distance. A start of 4 with an end of
        // 12 would give a centre of 8 and a length of 8. A smaller start makes the zone longer;
        // the start must stay below the end for the length to be positive.
        const float end = TennisLayout::kEnemyAreaEndZ;
        area->transform().set_position({0.0f, 2.0f, (play.chase_start_z + end) * 0.5f});
        if (auto* box = area->get_component<ws::BoxCollider>()) box->set_size({18.0f, 4.0f, end - play.chase_start_z});
    }
    // The character's trait widens its zones, within the shop's words.
    const tour::TraitZones z = tour::zones_of(who);
    // Enlarges a box collider by the given amounts. Width grows to both sides, while height and
    // front grow one way only, as the centre moves by half the increase: a box 2 high centred at
    // 1, grown by 0.4, is 2.4 high centred at 1.2 and still starts at 0. The amounts add to the
    // present size, so a second call on the same box would widen it again. A missing object or
    // collider is passed over.
    const auto grow = [&world](const char* path, float width, float height, float front) {
        GameObject* o = world.find(path);
        auto* box = o ? o->get_component<ws::BoxCollider>() : nullptr;
        if (!box) return;
        const Vector3 size = box->size();
        const Vector3 centre = box->center();
        box->set_size({size.x + width, size.y + height, size.z + front});
        box->set_center({centre.x, centre.y + height * 0.5f, centre.z + front * 0.5f});
    };
    // The racket gets only width and height. The swing window deepens the two zones below, so the
    // extra time to swing does not make the racket itself thicker.
    grow("/Tennis_Player/PRacket", z.racket_width, z.racket_height, 0.0f);
    grow("/Tennis_Player/Area", z.racket_width, z.racket_height, z.swing_window);
    grow("/Tennis_Player/SwingZone", z.racket_width, z.racket_height, z.swing_window);

    GameObject& manager = world.create_object(S::kMatchManager);
    auto& match = manager.add_component<Tour_Match>();
    // May be null, as may TP. Tour_Match checks both: without TC it does nothing, without TP it
    // counts no smash winners.
    match.TC = tc;
    match.TP = world.find_component_with_tag<Tennis_Player>(TennisScene::kPlayerTag);
    match.Progress = progress;
    match.Opponent = opponent;

    // The caption is an extra line on the court's own display; when that object is not found the
    // match is still set up in full.
    if (GameObject* game = world.find("/Canvas/Game")) {
        kit::plated_caption(*game, "TourLine",
                                             std::string(tour::tournament(progress.tournament).name) + " " +
                                                 tour::round_name(progress.round) + " vs " + opponent.name +
                                                 ", first to " + std::to_string(tour::kPointsToWin),
                                             ui::anchored({0.5f, 0}, 0, 74, 560, 36), ui::kSmallSize, kGold);
    }
}

// ---------------------------------------------------------------- result

void build_tennis_tour_result(ws::World& world) {
    // Read here only for the band's colour, as Tour_Result loads its own copy in start(). The
    // colour comes from the last match's tournament, because after a won final the current one is
    // already the next.
    const tour::TourProgress progress = tour::TourSave::load();
    const Color colour = tour::tournament(progress.last.tournament).colour; // where the match was played
    ui::main_camera(world, kTourBackground);
    GameObject& manager = world.create_object(S::kResultManager);
    // Must sit on the same object as Tour_Result, which looks for it there in start(). Without it
    // the diamond lines appear without their sound.
    manager.add_component<ws::AudioSource>();
    auto& result = manager.add_component<Tour_Result>();

    GameObject& canvas = ui::canvas(world);
    GameObject& panel = ui::rect(canvas, "Result", ui::fill());
    ui::image(panel, "Band", ui::top(0, 2400, 200), ws::Color::lerp(colour, kTourBackground, 0.45f));
    result.Verdict = &ui::label(panel, "Verdict", "", ui::top(60, 1100, 60), ui::kHeadingSize, ws::Color::white());
    ui::portrait(result.Verdict->game_object(), ui::top(60, 700, 60));
    result.Score = &ui::label(panel, "Score", "", ui::top(128, 900, 44), ui::kHeadingSize, kPale);
    ui::portrait(result.Score->game_object(), ui::top(128, 700, 44));
    GameObject& card = ui::rect(panel, "Diamonds", ui::centered(-120, -12, 700, 320));
    ui::portrait(card, ui::centered(0, -110, 680, 400));
    ui::image(card, "Card", ui::fill(), kTourCard, ui::kCardSprite);
    // Creates a label for every place in Lines, empty at first; Reveal() fills them from the top
    // and leaves the rest blank.
    for (size_t i = 0; i < result.Lines.size(); ++i) {
        result.Lines[i] = &ui::label(card, "Line" + std::to_string(i), "", ui::top(30.0f + 44.0f * static_cast<float>(i), 640, 40),
                                     ui::kBodySize, kPale);
    }
    result.Total = &ui::label(card, "Total", "", ui::anchored({0.5f, 0}, 0, 56, 640, 44), ui::kHeadingSize, kGold);
    result.Purse = &ui::label(card, "Purse", "", ui::anchored({0.5f, 0}, 0, 18, 640, 34), ui::kBodySize, kPale);

    GameObject& trophy = ui::rect(panel, "Trophy", ui::centered(400, -10, 220, 300));
    ui::portrait(trophy, ui::centered(0, 300, 220, 300), 0.8f);
    // The trophy is put together from three flat images that overlap a little, so no gap shows:
    // the cup reaches down to -15, the stem runs from -5 to -75, and the foot begins at -72.
    ui::image(trophy, "Cup", ui::centered(0, 50, 150, 130), kGold, ui::kCardSprite);
    ui::image(trophy, "Stem", ui::centered(0, -40, 36, 70), kGold);
    ui::image(trophy, "Foot", ui::centered(0, -85, 120, 26), kGold, ui::kButtonSprite);
    result.TrophyName = &ui::label(trophy, "Name", "", ui::centered(0, -130, 220, 34), ui::kBodySize, kGold);
    // Points to the whole group, so that Tour_Result shows or hides the cup and its name with one
    // call.
    result.Trophy = &trophy;

    result.Next = &ui::label(panel, "Next", "", ui::anchored({0.5f, 0}, 0, 140, 1000, 36), ui::kBodySize, kPale);
    ui::portrait(result.Next->game_object(), ui::anchored({0.5f, 0}, 0, 210, 680, 60));
    // The button callbacks run long after this function has ended, so they copy this pointer. The
    // component belongs to the manager object of the same scene as the buttons.
    Tour_Result* r = &result;
    ws::Button& cont = tour_button(panel, "Btn_Continue", "Continue", ui::anchored({0.5f, 0}, 150, 50, 260, 80),
                                   "Tour_Result.Btn_Continue", [r] { r->Btn_Continue(); });
    ui::portrait(cont.game_object(), ui::anchored({0.5f, 0}, 160, 80, 300, 90));
    ws::Button& home = tour_button(panel, "Btn_Home", "Home", ui::anchored({0.5f, 0}, -150, 50, 260, 80),
                                   "Tour_Result.Btn_Home", [r] { r->Btn_Home(); }, kPale);
    ui::portrait(home.game_object(), ui::anchored({0.5f, 0}, -160, 80, 300, 90));
    for (ws::Button* b : {&cont, &home}) ui::click_sound(*b);
}

// Registers each builder under its scene name. The match and the result share no objects, only the
// saved progress that both builders load. This is why Tour_Match has to save before the result
// scene is built.
void register_arcade_tennis_scenes(ws::World& world) {
    world.scenes().add(S::kLobby, build_tennis_tour_lobby);
    world.scenes().add(S::kMatch, build_tennis_tour_match);
    world.scenes().add(S::kResult, build_tennis_tour_result);
}

} // namespace scenes
