#include "src/sports/bowling/BowlingVenue.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "src/kit/world_builders.h"
#include "src/sports/bowling/BowlingScene.h"

namespace scenes {

namespace {

using L = BowlingLayout;
using kit::build::shape;
using ws::Color;
using ws::Primitive;
using ws::Vector3;

// Maple boards in slightly different tones, as a lane's boards are.
const std::array<Color, 4> kBoardTones = {Color::rgb8(222, 178, 116), Color::rgb8(210, 164, 104),
                                          Color::rgb8(228, 186, 126), Color::rgb8(204, 158, 100)};
const Color kBoardSeam = Color::rgb8(176, 132, 80);
const Color kGutterCap = Color::rgb8(196, 200, 208);
const Color kPinWhite = Color::rgb8(250, 248, 242);
const Color kPinRed = Color::rgb8(210, 36, 46);

// Each lane's masking in its own colours: a field, a band above and below
// and a star.
struct MaskingLook {
    Color field, band, trim, star;
};
const MaskingLook kOurMasking{Color::rgb8(30, 150, 190), Color::rgb8(250, 196, 40), Color::rgb8(240, 90, 60),
                              Color::rgb8(255, 236, 120)};
const MaskingLook kNextMasking[2] = {
    {Color::rgb8(196, 60, 140), Color::rgb8(120, 220, 200), Color::rgb8(250, 196, 40), Color::rgb8(255, 255, 255)},
    {Color::rgb8(90, 170, 70), Color::rgb8(250, 140, 40), Color::rgb8(60, 90, 200), Color::rgb8(255, 236, 120)},
};

const Color kApproachWood = Color::rgb8(190, 150, 100);
constexpr float kApproachHalfWidth = 1.5f; // ours, as the lane builds it
constexpr float kApproachZ = -5.5f;
constexpr float kApproachLength = 13.0f;
constexpr float kNextApproachWidth = 1.4f;

constexpr int kBoards = 15; // strips across the lane (a real lane has 39 narrower ones)
constexpr float kLaneLength = L::kDeckEndZ - L::kFoulLineZ;
constexpr float kLaneMidZ = (L::kDeckEndZ + L::kFoulLineZ) * 0.5f;
constexpr float kMaskingZ = L::kHeadPinZ - 0.8f; // the masking's face, as the lane builds it
constexpr float kNextLaneOffset = 1.75f;       // centre to centre, as the lane builds them

// The boards of one lane, centred at x, as strips of wood with seams.
void boards(ws::World& world, const std::string& lane, float x, float z, float length) {
    const float width = L::kLaneHalfWidth * 2.0f / kBoards;
    for (int i = 0; i < kBoards; ++i) {
        const float bx = x - L::kLaneHalfWidth + width * (static_cast<float>(i) + 0.5f);
        const std::string n = lane + "_Board" + std::to_string(i + 1);
        shape(world, n, Primitive::Box, kBoardTones[static_cast<size_t>((i * 3 + i / 4) % 4)], {bx, 0.0005f, z},
              {width, 0.001f, length});
        if (i > 0) {
            shape(world, n + "_Seam", Primitive::Box, kBoardSeam, {bx - width * 0.5f, 0.0011f, z},
                  {0.004f, 0.0012f, length});
        }
    }
}

// The lit panel above a lane's pins: a coloured field with bands, three
// pins and a ball drawn on it, and a star; all just in front of the panel.
void masking_art(ws::World& world, const std::string& lane, float x, const MaskingLook& look) {
    const float face = kMaskingZ - 0.04f;
    shape(world, lane + "_MaskingField", Primitive::Box, look.field, {x, 1.86f, face + 0.01f}, {1.78f, 1.38f, 0.01f});
    shape(world, lane + "_MaskingBandTop", Primitive::Box, look.band, {x, 2.44f, face}, {1.78f, 0.12f, 0.01f});
    shape(world, lane + "_MaskingBandLow", Primitive::Box, look.trim, {x, 1.24f, face}, {1.78f, 0.08f, 0.01f});
    // The pictures sit low on the panel, just above the pins, where the
    // heads-up display never lies over them.
    for (int i = -1; i <= 1; ++i) {
        const float px = x + 0.22f * static_cast<float>(i) - 0.12f;
        const std::string p = lane + "_MaskingPin" + std::to_string(i + 2);
        shape(world, p + "_Belly", Primitive::Sphere, kPinWhite, {px, 1.44f, face}, {0.13f, 0.26f, 0.01f});
        shape(world, p + "_Head", Primitive::Sphere, kPinWhite, {px, 1.65f, face}, {0.07f, 0.08f, 0.01f});
        shape(world, p + "_Neck", Primitive::Box, kPinRed, {px, 1.575f, face - 0.002f}, {0.07f, 0.02f, 0.01f});
    }
    shape(world, lane + "_MaskingBall", Primitive::Sphere, look.trim, {x + 0.5f, 1.42f, face - 0.004f},
          {0.22f, 0.22f, 0.01f});
    ws::GameObject& star = shape(world, lane + "_MaskingStar", Primitive::Box, look.star,
                                 {x - 0.62f, 1.48f, face - 0.004f}, {0.12f, 0.12f, 0.01f});
    star.transform().set_local_euler_angles({0.0f, 0.0f, 45.0f});
}

// The ball return between our approach and the next lane's on the right:
// the hood the balls come out of, the rails they wait on, and three balls.
void ball_return(ws::World& world) {
    constexpr float kGutterWallOuter = L::kLaneHalfWidth + 0.3f; // the lane's gutter and its wall
    const float x = L::kLaneX + (kGutterWallOuter + kNextLaneOffset - L::kLaneHalfWidth) * 0.5f;
    constexpr float z = 0.2f; // beside the bowler's start, ahead of the camera
    shape(world, "BallReturn_Base", Primitive::Box, Color::rgb8(40, 110, 150), {x, 0.16f, z - 0.15f},
          {0.32f, 0.32f, 1.1f});
    shape(world, "BallReturn_Hood", Primitive::Sphere, Color::rgb8(220, 60, 60), {x, 0.36f, z + 0.45f},
          {0.34f, 0.36f, 0.4f});
    for (const float side : {-1.0f, 1.0f}) {
        ws::GameObject& rail = shape(world, side < 0 ? "BallReturn_Rail_L" : "BallReturn_Rail_R", Primitive::Cylinder,
                                     kGutterCap, {x + side * 0.07f, 0.34f, z - 0.2f}, {0.025f, 0.5f, 0.025f});
        rail.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    }
    const Color balls[] = {Color::rgb8(200, 40, 60), Color::rgb8(40, 160, 90), Color::rgb8(130, 60, 170)};
    for (int i = 0; i < 3; ++i) {
        shape(world, "BallReturn_Ball" + std::to_string(i + 1), Primitive::Sphere, balls[i],
              {x, 0.44f, z - 0.6f + 0.23f * static_cast<float>(i)}, Vector3::one() * (L::kBallRadius * 2.0f));
    }
}

} // namespace

void build_alley_dressing(ws::World& world) {
    boards(world, "Lane", L::kLaneX, kLaneMidZ, kLaneLength);
    // The gutters' polished caps along both edges.
    for (const float side : {-1.0f, 1.0f}) {
        shape(world, side < 0 ? "GutterCap_L" : "GutterCap_R", Primitive::Box, kGutterCap,
              {L::kLaneX + side * (L::kLaneHalfWidth + 0.003f), 0.002f, kLaneMidZ}, {0.012f, 0.004f, kLaneLength});
    }
    masking_art(world, "Lane", L::kLaneX, kOurMasking);
    ball_return(world);

    // The neighbouring lanes: their boards, gutters and masking.
    for (int n = 0; n < 2; ++n) {
        const float side = n == 0 ? -1.0f : 1.0f;
        const float x = L::kLaneX + side * kNextLaneOffset;
        const std::string lane = n == 0 ? "NextLane_L" : "NextLane_R";
        boards(world, lane, x, kLaneMidZ, kLaneLength);
        masking_art(world, lane, x, kNextMasking[n]);
        // Its approach, beside ours (which is solid: the bowler stands on it).
        shape(world, lane + "_Approach", Primitive::Box, kApproachWood,
              {L::kLaneX + side * (kApproachHalfWidth + kNextApproachWidth * 0.5f), -0.1f, kApproachZ},
              {kNextApproachWidth, 0.2f, kApproachLength});
    }

    // The hall's side walls beyond the neighbouring lanes: a warm wall with
    // a lit stripe at eye height, and the back wall's band over the pits.
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_L" : "_R";
        const float x = L::kLaneX + side * (kNextLaneOffset + 1.2f);
        shape(world, "SideWall" + s, Primitive::Box, Color::rgb8(120, 70, 110), {x, 1.5f, 10.0f}, {0.2f, 3.4f, 34.0f});
        shape(world, "SideWallStripe" + s, Primitive::Box, Color::rgb8(250, 196, 40),
              {x - side * 0.11f, 1.2f, 10.0f}, {0.01f, 0.12f, 34.0f});
        shape(world, "SideWallGlow" + s, Primitive::Box, Color::rgb8(60, 200, 220), {x - side * 0.11f, 1.9f, 10.0f},
              {0.01f, 0.06f, 34.0f});
    }
    shape(world, "BackWallBand", Primitive::Box, Color::rgb8(240, 90, 60), {L::kLaneX, 2.9f, L::kPitBackZ + 0.29f},
          {14.0f, 0.2f, 0.01f});
}

} // namespace scenes
