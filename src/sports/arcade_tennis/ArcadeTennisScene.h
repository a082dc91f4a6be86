#pragma once
// The arcade tennis tour: a game of its own on the tennis match. Three
// scenes: the lobby "Tennis_Tour" (the player's character, the diamond
// purse, the current tournament's bracket, the next opponent, Play, Shop
// and Home), the tour match "Tennis_Tour_Match" (the tennis court with the
// equipped character against the bracket's opponent, first to four points)
// and the match's result "Tennis_Tour_Result" (the diamonds earned line by
// line). The tennis result screen leads to the lobby after a win.
//
// This is the tour's contract: the names and paths code and tests look up.

#include "src/platform/SceneNames.h"

namespace ws {
class World;
}

namespace scenes {

struct ArcadeTennisScene {
    static constexpr const char* kLobby = scene_names::kTennisTour;
    static constexpr const char* kMatch = scene_names::kTennisTourMatch;
    static constexpr const char* kResult = scene_names::kTennisTourResult;

    // The lobby.
    static constexpr const char* kLobbyManager = "Tour_Lobby";
    static constexpr const char* kPlay = "/Canvas/Lobby/Btn_Play";
    static constexpr const char* kShop = "/Canvas/Lobby/Btn_Shop";
    static constexpr const char* kHome = "/Canvas/Lobby/Btn_Home";
    static constexpr const char* kPurse = "/Canvas/Lobby/Purse";
    static constexpr const char* kNextOpponent = "/Canvas/Lobby/Next/NextOpponent";
    static constexpr const char* kShopPanel = "/Canvas/Shop";
    static constexpr const char* kShopMessage = "/Canvas/Shop/Message";
    static constexpr const char* kShopClose = "/Canvas/Shop/Btn_Close";
    // The shop's row of character i: "/Canvas/Shop/Row<i>/Btn_Buy".
    static constexpr const char* kShopRowPrefix = "/Canvas/Shop/Row";

    // The match: the tennis court's names, plus the tour's line on its HUD.
    static constexpr const char* kMatchManager = "Tour_Match";
    static constexpr const char* kMatchLine = "/Canvas/Game/TourLine";

    // The result.
    static constexpr const char* kResultManager = "Tour_Result";
    static constexpr const char* kContinue = "/Canvas/Result/Btn_Continue";
    static constexpr const char* kResultHome = "/Canvas/Result/Btn_Home";
    static constexpr const char* kVerdict = "/Canvas/Result/Verdict";
    static constexpr const char* kTotal = "/Canvas/Result/Diamonds/Total";
};

void build_tennis_tour_lobby(ws::World& world);
void build_tennis_tour_match(ws::World& world);
void build_tennis_tour_result(ws::World& world);

void register_arcade_tennis_scenes(ws::World& world);

} // namespace scenes
