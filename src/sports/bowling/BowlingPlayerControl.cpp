#include "src/sports/bowling/BowlingPlayerControl.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/overlay.h"
#include "src/platform/AdService.h"
#include "src/sports/bowling/BowlingScene.h"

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

void BowlingPlayerControl::start() {
    BeginGame();
    covers_.clear();
    for (const char* path : {"/Canvas/Quit", "/Canvas/Next", scenes::BowlingScene::kEndPanel}) {
        if (const ws::GameObject* panel = world().find(path)) {
            if (const auto* a = panel->get_component<ws::Animator>()) covers_.push_back(a);
        }
    }
}

bool BowlingPlayerControl::Covered() const {
    if (world().time().time_scale <= 0.0f || platform::AdService::is_showing()) return true;
    return std::any_of(covers_.begin(), covers_.end(), [](const ws::Animator* a) { return a->get_bool("IsOpen"); });
}

void BowlingPlayerControl::update() {
    // A keyboard lets the player look at the card between bowls.
    const ws::Input* input = ws::Input::of(world());
    if (bReadyToBowl && input && input->get_key_up(ws::KeyCode::S)) {
        bShowScoreCard = !bShowScoreCard;
    }
}

void BowlingPlayerControl::on_gui() {
    if (!bShowScoreCard || Covered()) {
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    const int w = input ? input->screen_width() : 1280;
    const int h = input ? input->screen_height() : 720;
    scoreCardWindowRect = ScoreCardRect(w, h);
    instructionsRect = {10.0f, 10.0f, static_cast<float>(w - 20), 60.0f}; // nothing draws instructions
    DrawScoreCard();
}

namespace {

ws::GuiStyle tinted(const ws::GuiStyle& base, ws::Color background, ws::Color text) {
    ws::GuiStyle s = base;
    s.background = background;
    s.text_color = text;
    return s;
}

// The card's colours. Its boxes touch (no margin), so the rows and the
// alternate frames are told apart by their shades: a dark heading row of
// frame numbers over a light sheet of marks and points, the frame being
// bowled in orange.
struct CardLook {
    ws::GuiStyle heading, current, marks[2], blank[2], points[2];

    explicit CardLook(const ws::GuiStyle& base) {
        const ws::Color ink = ws::Color::rgb8(24, 24, 32);
        const ws::Color faint = ws::Color::rgb8(110, 106, 98); // quiet, still 3:1 on the paper
        heading = tinted(base, ws::Color::rgb8(28, 48, 96, 235), ws::Color::white());
        current = tinted(base, ws::Color::rgb8(214, 96, 18, 245), ws::Color::white());
        const ws::Color sheet[2] = {ws::Color::rgb8(246, 242, 230, 240), ws::Color::rgb8(226, 220, 204, 240)};
        const ws::Color paper[2] = {ws::Color::rgb8(255, 255, 252, 240), ws::Color::rgb8(238, 236, 228, 240)};
        for (int i = 0; i < 2; ++i) {
            marks[i] = tinted(base, sheet[i], ink);
            blank[i] = tinted(base, sheet[i], faint);
            points[i] = tinted(base, paper[i], ink);
        }
    }
};

} // namespace

// The card: one column per frame (number, three marks, frame score) and a
// total column, laid out in a window in the "Box" style of the skin.
void BowlingPlayerControl::DrawScoreCard() {
    ws::Overlay* overlay = ws::CanvasSystem::overlay_of(world());
    if (!overlay) {
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    const float k = ScoreCardScale(input ? input->screen_width() : 1280);
    ws::GuiStyle base = guiStyle;
    base.font_size = std::max(1, static_cast<int>(static_cast<float>(guiStyle.font_size) * k));
    const CardLook look(base);
    const auto columns = ScoreCardColumns(scoreType, scoresPerFrame);
    totalText_ = std::to_string(totalScore);
    overlay->window(
        0, scoreCardWindowRect,
        [&](int) {
            overlay->begin_horizontal();
            for (size_t f = 0; f < columns.size(); ++f) {
                const FrameColumn& c = columns[f];
                const size_t shade = f % 2;
                const bool bowling = static_cast<int>(f) + 1 == bowlFrame;
                // A frame's ball boxes share its width: the tenth's three as the others' two.
                const float frame_width = (f == 9 ? 108.0f : 75.0f) * k;
                const float ball_width = frame_width / static_cast<float>(c.balls);
                overlay->begin_vertical();
                overlay->layout_box(c.frame, bowling ? look.current : look.heading, {.min_width = frame_width});
                overlay->begin_horizontal();
                for (int b = 0; b < c.balls; ++b) {
                    overlay->layout_box(c.marks[static_cast<size_t>(b)], look.marks[shade],
                                        {.min_width = ball_width, .min_height = 25.0f * k});
                }
                overlay->end_horizontal();
                overlay->layout_box(c.score, look.points[shade], {.min_width = frame_width, .min_height = 25.0f * k});
                overlay->end_vertical();
            }
            overlay->begin_vertical();
            overlay->layout_box("Total", look.heading, {.min_width = 100.0f * k});
            overlay->layout_box(totalText_, look.points[0], {.min_width = 50.0f * k, .min_height = 110.0f * k});
            overlay->end_vertical();
            overlay->end_horizontal();
        },
        "", base);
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
    // A game has at most 21 bowls and 10 frames: the lists never grow in play.
    scoresPerBowl.reserve(kMostBowls);
    scoresPerFrame.reserve(10);
    scoreType.reserve(kMostBowls);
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
    int running = 0;
    const auto at = [&marks](size_t i) { return i < marks.size() ? std::string(1, marks[i]) : std::string(); };
    for (size_t f = 0; f < out.size(); ++f) {
        FrameColumn& c = out[f];
        c.frame = std::to_string(f + 1);
        if (f < 9) {
            if (cursor < marks.size()) {
                if (marks[cursor] == 'X') {
                    c.marks = {"", "X", ""};
                    cursor += 1;
                } else {
                    c.marks = {at(cursor), at(cursor + 1), ""};
                    cursor += 2;
                }
            }
        } else {
            c.balls = 3;
            c.marks = {at(cursor), at(cursor + 1), at(cursor + 2)};
            cursor += 3;
        }
        if (f < frameScores.size()) {
            running += frameScores[f];
            c.score = std::to_string(running);
        }
    }
    return out;
}

// Ten frames and the total at the design's sizes (font 40, frames 75
// wide, the tenth 108, the total 100) and the window's padding.
namespace {
constexpr float kCardNaturalWidth = 9 * 75.0f + 108.0f + 100.0f + 8.0f;
constexpr float kCardSideMargin = 10.0f;
constexpr float kCardFootClearance = 182.0f; // screen pixels under a narrow card: the hint and the widgets
} // namespace

float BowlingPlayerControl::ScoreCardScale(int screenWidth) {
    const float room = static_cast<float>(screenWidth) - 2.0f * kCardSideMargin;
    return std::clamp(room / kCardNaturalWidth, 0.1f, 1.0f);
}

ws::Rect BowlingPlayerControl::ScoreCardRect(int screenWidth, int screenHeight) {
    const float k = ScoreCardScale(screenWidth);
    // The design's place on a wide screen; a narrow one's smaller card keeps
    // its foot clear of the hint that stands above the widgets there.
    const float h = static_cast<float>(screenHeight);
    const float y = k < 1.0f ? h - kCardFootClearance - 190.0f * k : h - 320.0f;
    return {kCardSideMargin, y, static_cast<float>(screenWidth) - 2.0f * kCardSideMargin, 190.0f * k};
}
