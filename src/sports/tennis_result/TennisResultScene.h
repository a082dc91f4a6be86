#pragma once
// The tennis result screen "Tennis_Result": a lit stage with the two
// dancing characters, the outcome title, score and tournament texts, the
// trophy of the running tournament, the filling bar, the tournament ladder
// shown after a lost match, and a screen transition.

#include <memory>
#include <string>

namespace ws {
class AnimatorController;
class World;
} // namespace ws

namespace scenes {

// Where the ladder pictures and trophies are registered.
inline const std::string kPortraitSpritePrefix = "TennisResult/Portrait_"; // + character number 0..7
inline const std::string kUnknownPortraitSprite = "TennisResult/Unknown";
inline const std::string kCupSpritePrefix = "TennisResult/Cup_"; // + tournament 0..2
inline const std::string kMarkerSprite = "TennisResult/Marker";
inline constexpr int kLadderCharacters = 8;
inline constexpr int kTournamentCups = 3;

// The dance the result screen gives both characters: int "Type", 7 a
// winner's dance, 0 a loser's slump, anything else a calm idle.
std::shared_ptr<const ws::AnimatorController> dance_controller();

// The character templates ("Characters/Sara_base", "Characters/M_female"),
// built from primitives with limbs posed by their animator, and the
// screen's pictures.
void register_tennis_result_assets(ws::World& world);
void build_tennis_result(ws::World& world);

void register_tennis_result_scenes(ws::World& world); // the result screen and its assets

} // namespace scenes
