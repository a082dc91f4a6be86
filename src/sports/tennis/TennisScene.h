#pragma once
// The tennis court "Tennis_P3": the court with its net and lines, the
// player and the opponent with their rackets and zones, the ball, marker
// and effect templates, the camera, the heads-up display with the ready
// countdown, the game, quit and next panels, the end-of-match banner, music
// and sounds.
//
// This is the court's contract: where things stand (TennisLayout), the
// names and tags that code looks up or compares (TennisScene), and the
// references the builder hands to the components it wires
// (TennisScene::Refs). Nothing else writes these strings or numbers.

#include "src/kit/figure.h"
#include "src/shell/MenuManager3.h"
#include "src/platform/SceneNames.h"
#include "src/sports/tennis/TennisVenue.h"

namespace ws {
class Input;
class World;
}

class Tennis_Controller;
class Tennis_Player;

namespace scenes {

// The scene values of the match, for the builder, the shot planning, the
// tests and the tools that drive it.
struct TennisLayout {
    static constexpr int kRound = 7;              // points in a match
    static constexpr float kBEPosY = -0.67f;      // opponent's shots start at BEPos.y + 0.75 = 0.08
    static constexpr float kHitPointY = 0.06f;    // y of HEndPos1..3: the characters' feet
    static constexpr float kBallRadius = 0.06f;
    static constexpr float kCourtTop = 0.0f;      // top of the "Cort" bounce volume: a ball bounces as it touches it
    static constexpr float kHalfWidth = 5.0f;     // sidelines at x = +-kHalfWidth
    static constexpr float kHalfLength = 10.0f;   // baselines at z = +-kHalfLength
    static constexpr float kServiceLine = 5.5f;
    static constexpr float kNetHeight = 0.55f;
    static constexpr float kCoinX = 9.0f;         // "Coin" zones (the stands) beyond |x| = kCoinX
    static constexpr float kLineWidth = 0.06f;

    // Whether a ball landing at (x, z) touches a line of the court: the
    // baselines, both pairs of sidelines, the service lines and the centre
    // line, each widened by the ball's radius.
    static constexpr bool on_a_line(float x, float z) {
        const float m = kLineWidth * 0.5f + kBallRadius;
        const auto near = [m](float a, float b) { return (a > b ? a - b : b - a) <= m; };
        const auto within = [m](float a, float half) { return a >= -half - m && a <= half + m; };
        const float singles = kHalfWidth - 1.0f;
        const bool baseline = (near(z, kHalfLength) || near(z, -kHalfLength)) && within(x, kHalfWidth);
        const bool sideline = (near(x, kHalfWidth) || near(x, -kHalfWidth) || near(x, singles) || near(x, -singles)) &&
                              within(z, kHalfLength);
        const bool service = (near(z, kServiceLine) || near(z, -kServiceLine)) && within(x, singles);
        const bool centre = near(x, 0.0f) && within(z, kServiceLine);
        return baseline || sideline || service || centre;
    }

    // The player's reach, in the player's frame (x right, z towards the net).
    // "PRacket" is the volume the racket sweeps: a little wider than the body
    // (a ball passing beyond it is out of reach) and from the ground to above
    // the head; its back face is at the body, so a ball that got past the
    // body is not returned.
    static constexpr float kRacketWidth = 1.3f;
    static constexpr float kRacketHeight = 1.8f;
    static constexpr float kRacketDepth = 0.6f;
    static constexpr float kRacketForehand = 0.05f; // its centre lies this far to the racket hand's side
    // "Area" (input is taken, the timing measured) and "SwingZone" (the swing
    // starts) cover the racket volume and reach kSwingWindow further ahead:
    // a swing asked for before the ball is that close is not taken, one asked
    // for after the ball entered the racket volume comes too late. At the
    // ball's 2-9 m/s near the player that leaves 0.05-0.2 s.
    static constexpr float kSwingWindow = 0.45f;
    static constexpr float kSwingWidth = 4.0f;
    static constexpr float kSwingHeight = 3.5f;
    static constexpr float kSwingZoneBehind = 1.0f; // "SwingZone" also reaches behind the body: its exit ends the window
    // The opponent chases a ball from here on ("Enemy_Area" begins at this z).
    static constexpr float kEnemyChaseZ = 5.0f;
    static constexpr float kEnemyAreaEndZ = 19.5f;
};

struct TennisScene {
    static constexpr const char* kName = scene_names::kTennis;

    // Objects, by name.
    static constexpr const char* kController = MenuManager3::kSourceName; // the match controller
    static constexpr const char* kPlayer = "Tennis_Player";
    static constexpr const char* kEnemy = "Tennis_Enemy";
    static constexpr const char* kBanner = "MatchPoint";   // the end-of-match banner on the canvas

    // Templates the match spawns.
    static constexpr const char* kBallTemplate = "Tennis_Ball";
    static constexpr const char* kTargetTemplate = "Tennis_Target";
    static constexpr const char* kHitEffect = "Tennis_HitEffect";
    static constexpr const char* kDustEffect = "Tennis_DustEffect";   // where a ball lands on a hard court
    static constexpr const char* kClayDust = "Tennis_ClayDust";       // on clay
    static constexpr const char* kGrassBits = "Tennis_GrassBits";     // on grass
    static constexpr const char* kChalkDust = "Tennis_ChalkDust";     // a ball that lands on a line

    // Tags that lookups and trigger volumes compare.
    static constexpr const char* kControlTag = "Control";   // the match controller
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kEnemyTag = "enemy";
    static constexpr const char* kBallTag = "Ball";
    static constexpr const char* kAreaTag = "Area";         // the player's swing-input zone
    static constexpr const char* kSwingZoneTag = "SwingZone";
    static constexpr const char* kEnemyAreaTag = "Enemy_Area";
    static constexpr const char* kCourtTag = "Cort";        // the bounce volume
    static constexpr const char* kLandTag = "Land";         // the ground around the court
    static constexpr const char* kCoinTag = "Coin";         // the side stands
    static constexpr const char* kPlayerRacketTag = "PRacket";
    static constexpr const char* kEnemyRacketTag = "Em_Racket";
    static constexpr const char* kMainCameraTag = "MainCamera";

    // What the builder hands over once it has built the court.
    struct Refs {
        Tennis_Controller* control = nullptr;
        Tennis_Player* player = nullptr;
    };
};

// The court's hint for the way the player swings: the watch, the viewer
// (no keys or swipes named there), the desktop's keys beside the mouse, or
// the phone's touch alone.
const char* TennisHint(const ws::Input* input, bool watch);

void register_tennis_templates(ws::World& world);
void build_tennis_p3(ws::World& world);
// The same court with the player's character in its own look, laid in its
// own surface (a game built on the match dresses its players and venues;
// "Tennis_P3" uses the house look on the house hard court).
void build_tennis_court(ws::World& world, const kit::FigureLook& player, const CourtSurface& surface);
kit::FigureLook tennis_player_look();

void register_tennis_scenes(ws::World& world); // the court and the templates the match spawns

} // namespace scenes
