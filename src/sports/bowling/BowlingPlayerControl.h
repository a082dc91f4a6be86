#pragma once
// BowlingPlayerControl: the score keeper on the main camera ("/VRcam/Main
// Camera"). The pin setter reports every bowl to it by message; it keeps the
// marks ("X", "/", "0".."9"), the per-bowl and per-frame values and the
// running total, and shows the score card: boxes on a canvas of its own,
// made once at scene load (BuildScoreCard) and filled while it shows.
//
// Messages: "Strike", "Spare" int, "OpenFrame" int, "UpdateFrame" int,
// "UpdateBowl" int, "ReadyToBowl", "BeginBowl", "BeginGame".
//
// A report is handled while bowlCount still holds the bowls made in the frame
// before it (the pin setter sends "UpdateBowl" only after re-setting the
// pins); the frame rules of UpdateScore rely on that.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/overlay.h"

namespace ws {
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace ws

class BowlingPlayerControl : public ws::Behaviour {
public:
    static constexpr size_t kMostBowls = 21;

    BowlingPlayerControl();
    std::string_view type_name() const override { return "BowlingPlayerControl"; }

    // Fields in the order the scene shows them.
    ws::GameObject* ball = nullptr; // not used by the scoring
    bool bReadyToBowl = false;      // gates the "s" key toggle only
    float maxMovement = 0.65f;      // not used by the scoring
    int bowlCount = 0;
    int bowlFrame = 1;
    int totalScore = 0;
    std::vector<int> scoresPerBowl;
    std::vector<int> scoresPerFrame; // each frame's own points, in completion order
    std::string scoreType;           // one mark per reported bowl
    bool bShowInstructions = false;  // nothing draws instructions
    bool bShowScoreCard = false;

    // Drawing state of the score card (screen pixels, y from the top).
    ws::GuiStyle guiStyle; // the skin's "Box": font 40, no margin, padding 4, centred
    ws::Rect scoreCardWindowRect;
    ws::Rect instructionsRect;

    void start() override;
    void update() override;
    void late_update() override;

    // The reports.
    void Strike();
    void Spare(int pinsKnockedDown);
    void OpenFrame(int pinsKnockedDown);
    void UpdateFrame(int frame) { bowlFrame = frame; }
    void UpdateBowl(int count) { bowlCount = count; }
    void ReadyToBowl();
    void BeginBowl() { ReadyToBowl(); }
    void BeginGame();

    // One column of the score card, as players know it: a box per ball of
    // the frame (two, three in the tenth) with its mark, and under them the
    // running total once the frame is complete.
    struct FrameColumn {
        std::string frame;                // "1".."10"
        std::array<std::string, 3> marks; // the ball boxes; a strike in frames 1-9 stands in the second
        int balls = 2;                    // boxes in use: 2, or 3 in the tenth frame
        std::string score;                // the running total up to this frame, "" until complete
    };
    // The ten frame columns for these marks and completed frame scores.
    static std::array<FrameColumn, 10> ScoreCardColumns(const std::string& marks,
                                                        const std::vector<int>& frameScores);
    // The frame the next ball belongs to (1..10; 10 once the tenth has
    // begun, and on a finished card), as the top bar shows it.
    static int FrameInPlay(const std::string& marks);

    // The card's canvas draws below every other canvas of the scene, so an
    // open panel, the end card, the pause and an advertisement lie on top
    // of it, as they lie on top of the rest of the play.
    static constexpr int kScoreCardSortOrder = -10;
    // Makes the card's canvas and boxes (hidden until a report shows them).
    void BuildScoreCard();
    ws::GameObject* score_card() const { return card_.root; }

    // The window of the card on a screen of this size (y from the top).
    static ws::Rect ScoreCardRect(int screenWidth, int screenHeight);
    // In a head-mounted viewer the canvas is a field round the player, wider
    // and taller than an eye sees: the card stands centred in it, as wide as
    // an eye sees, just above the line of sight, where it hides the masking
    // and not the pins (y from the top of the field).
    static ws::Rect ScoreCardRectInViewer(ws::Vector2 field, float eyeWidth);
    // The card's size on a screen this wide: 1 where its natural width fits,
    // less on a narrow screen, so all ten frames and the total stay in view.
    static float ScoreCardScale(int screenWidth);

private:
    // One box of the card: its shade and its text.
    struct CardBox {
        ws::Image* back = nullptr;
        ws::Text* text = nullptr;
    };
    struct CardColumn {
        CardBox number;
        std::array<CardBox, 3> balls;
        CardBox score;
    };
    struct Card {
        ws::Canvas* canvas = nullptr;
        ws::GameObject* root = nullptr;
        std::array<CardColumn, 10> frames;
        CardBox totalHeading;
        CardBox total;
        ws::Vector2 laidOutFor{-1.0f, -1.0f}; // the canvas size of the last layout
    };
    Card card_;
    // What the card was last filled from (marks, frames scored, total): it
    // changes only with a report, so steady frames leave it as it is.
    std::array<size_t, 3> filledFor_{SIZE_MAX, SIZE_MAX, SIZE_MAX};
    void LayOutScoreCard(ws::Vector2 canvasSize);
    void FillScoreCard();
    void UpdateScore(int amount);
    void Append(int pins, const std::string& mark);
    void CompleteFrame(int points);
};
