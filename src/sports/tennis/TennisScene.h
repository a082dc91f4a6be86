#pragma once
// The tennis court "Tennis_P3": the court with its net and lines, the
// player and the opponent built from primitives with their rackets and
// zones, the ball, marker and effect templates, the camera, the heads-up
// display with the ready countdown, the game, quit and next panels, the
// end-of-match banner, music and sounds.

namespace ws {
class World;
}

namespace scenes {

void register_tennis_templates(ws::World& world);
void build_tennis_p3(ws::World& world);

// The scene values of the match, for the tests and tools that drive it.
struct TennisLayout {
    static constexpr int kRound = 7;              // points in a match
    static constexpr float kBEPosY = -0.67f;      // opponent's shots start at BEPos.y + 0.75 = 0.08
    static constexpr float kHitPointY = 0.06f;    // y of HEndPos1..3: the characters' feet
    static constexpr float kBallRadius = 0.06f;
    static constexpr float kCourtTop = 0.0f;      // top of the "Cort" bounce volume: a ball bounces as it touches it
    static constexpr float kHalfWidth = 5.0f;     // sidelines at x = +-5
    static constexpr float kHalfLength = 10.0f;   // baselines at z = +-10
    static constexpr float kServiceLine = 5.5f;
    static constexpr float kNetHeight = 0.55f;
    static constexpr float kCoinX = 9.0f;         // "Coin" zones (the stands) beyond |x| = 9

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

inline constexpr const char* kTennisBallTemplate = "Tennis_Ball";
inline constexpr const char* kTennisTargetTemplate = "Tennis_Target";
inline constexpr const char* kTennisHitEffect = "Tennis_HitEffect";
inline constexpr const char* kTennisDustEffect = "Tennis_DustEffect";

void register_tennis_scenes(ws::World& world); // the court and the templates the match spawns

} // namespace scenes
