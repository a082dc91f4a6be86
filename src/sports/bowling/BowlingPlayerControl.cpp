#include "src/sports/bowling/BowlingPlayerControl.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/overlay.h"

BowlingPlayerControl::BowlingPlayerControl() {
    guiStyle = ws::GuiStyle::box();
    guiStyle.font_size = 40;
    guiStyle.margin = {};
    guiStyle.padding = {4, 4, 4, 4};
    guiStyle.alignment = ws::TextAnchor::MiddleCenter;
    register_method("Strike", [this] { Strike(); });
    register_method("Spare", [this](const ws::MessageArg& a) { Spare(ws::message_int(a)); });
    register_method("OpenFrame", [this](const ws::MessageArg& a) { OpenFrame(ws::message_int(a)); });
    register_method("UpdateFrame", [this](const ws::MessageArg& a) { UpdateFrame(ws::message_int(a)); });
    register_method("UpdateBowl", [this](const ws::MessageArg& a) { UpdateBowl(ws::message_int(a)); });
    register_method("ReadyToBowl", [this] { ReadyToBowl(); });
    register_method("BeginBowl", [this] { BeginBowl(); });
    register_method("BeginGame", [this] { BeginGame(); });
}

void BowlingPlayerControl::start() { BeginGame(); }

void BowlingPlayerControl::update() {
    // A keyboard lets the player look at the card between bowls.
    const ws::Input* input = ws::Input::of(world());
    if (bReadyToBowl && input && input->get_key_up(ws::KeyCode::S)) {
        bShowScoreCard = !bShowScoreCard;
    }
}

void BowlingPlayerControl::on_gui() {
    if (!bShowScoreCard) {
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    const int w = input ? input->screen_width() : 1280;
    const int h = input ? input->screen_height() : 720;
    scoreCardWindowRect = ScoreCardRect(w, h);
    instructionsRect = {10.0f, 10.0f, static_cast<float>(w - 20), 60.0f}; // nothing draws instructions
    DrawScoreCard();
}

// The card: one column per frame (number, three marks, frame score) and a
// total column, laid out in a window in the "Box" style of the skin.
void BowlingPlayerControl::DrawScoreCard() {
    ws::Overlay* overlay = ws::CanvasSystem::overlay_of(world());
    if (!overlay) {
        return;
    }
    const ws::GuiStyle& style = guiStyle;
    const auto columns = ScoreCardColumns(scoreType, scoresPerFrame);
    const std::string total = std::to_string(totalScore);
    overlay->window(
        0, scoreCardWindowRect,
        [&](int) {
            overlay->begin_horizontal();
            for (const FrameColumn& c : columns) {
                overlay->begin_vertical();
                overlay->layout_box(c.frame, style, {.min_width = 75.0f});
                overlay->begin_horizontal();
                for (const std::string& mark : c.marks) {
                    overlay->layout_box(mark, style, {.min_width = 25.0f, .min_height = 25.0f});
                }
                overlay->end_horizontal();
                overlay->layout_box(c.score, style, {.min_width = 75.0f, .min_height = 25.0f});
                overlay->end_vertical();
            }
            overlay->begin_vertical();
            overlay->layout_box("Total", style, {.min_width = 100.0f});
            overlay->layout_box(total, style, {.min_width = 50.0f, .min_height = 110.0f});
            overlay->end_vertical();
            overlay->end_horizontal();
        },
        "", style);
}

void BowlingPlayerControl::Strike() {
    Append(10, "X");
    UpdateScore(10);
}

void BowlingPlayerControl::Spare(int pinsKnockedDown) {
    Append(pinsKnockedDown, "/");
    UpdateScore(pinsKnockedDown);
}

void BowlingPlayerControl::OpenFrame(int pinsKnockedDown) {
    Append(pinsKnockedDown, std::to_string(pinsKnockedDown));
    UpdateScore(pinsKnockedDown);
    bReadyToBowl = true;
    bShowInstructions = true;
    bShowScoreCard = true;
}

void BowlingPlayerControl::ReadyToBowl() {
    bReadyToBowl = false;
    bShowInstructions = false;
    bShowScoreCard = false;
}

void BowlingPlayerControl::BeginGame() {
    bowlCount = 0;
    bowlFrame = 1;
    totalScore = 0;
    scoresPerBowl.clear();
    scoresPerFrame.clear();
    scoreType.clear();
    bShowInstructions = false;
    bShowScoreCard = false;
}

void BowlingPlayerControl::Append(int pins, const std::string& mark) {
    scoresPerBowl.push_back(pins);
    scoreType += mark;
}

void BowlingPlayerControl::CompleteFrame(int points) {
    scoresPerFrame.push_back(points);
    totalScore += points;
}

// Strikes and spares wait for their bonus bowls: a strike's frame completes
// two reports later, a spare's one report later, an open frame with its
// second bowl. Marks and values are indexed alike (one entry per bowl).
void BowlingPlayerControl::UpdateScore(int amount) {
    const int n = static_cast<int>(scoresPerBowl.size());
    const auto mark = [this](int i) { return scoreType[static_cast<size_t>(i)]; };
    const auto value = [this](int i) -> int& { return scoresPerBowl[static_cast<size_t>(i)]; };

    if (n - 3 >= 0 && mark(n - 3) == 'X') {
        value(n - 3) += amount;
        CompleteFrame(value(n - 3));
    }
    if (n - 2 >= 0 && (mark(n - 2) == 'X' || mark(n - 2) == '/')) {
        value(n - 2) = amount + 10;
        if (mark(n - 2) == '/') {
            CompleteFrame(value(n - 2));
        }
    }
    if (bowlCount == 1 && n - 2 >= 0 && mark(n - 1) != 'X' && mark(n - 1) != '/' && mark(n - 2) != 'X') {
        CompleteFrame(amount + value(n - 2));
    }
    bShowScoreCard = true;
}

std::array<BowlingPlayerControl::FrameColumn, 10> BowlingPlayerControl::ScoreCardColumns(
    const std::string& marks, const std::vector<int>& frameScores) {
    std::array<FrameColumn, 10> out;
    size_t cursor = 0;
    const auto at = [&marks](size_t i) { return i < marks.size() ? std::string(1, marks[i]) : std::string(); };
    for (size_t f = 0; f < out.size(); ++f) {
        FrameColumn& c = out[f];
        c.frame = std::to_string(f + 1);
        if (f < 9) {
            if (cursor < marks.size()) {
                if (marks[cursor] == 'X') {
                    c.marks = {"-", "-", "X"};
                    cursor += 1;
                } else {
                    c.marks = {"-", at(cursor), at(cursor + 1)};
                    cursor += 2;
                }
            }
        } else {
            c.marks = {at(cursor), at(cursor + 1), at(cursor + 2)};
            cursor += 3;
        }
        if (f < frameScores.size()) {
            c.score = std::to_string(frameScores[f]);
        }
    }
    return out;
}

ws::Rect BowlingPlayerControl::ScoreCardRect(int screenWidth, int screenHeight) {
    return {10.0f, static_cast<float>(screenHeight - 320), static_cast<float>(screenWidth - 20), 190.0f};
}
