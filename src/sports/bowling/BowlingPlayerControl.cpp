#include "src/sports/bowling/BowlingPlayerControl.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/sports/bowling/BowlingScene.h"

BowlingPlayerControl::BowlingPlayerControl() {
    guiStyle = ws::GuiStyle::box();
    guiStyle.font_size = 40; // at the card's natural width; a narrow screen's card scales it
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
    // OpenFrame sets bReadyToBowl and ReadyToBowl, despite its name, clears it, so after that
    // message the key no longer flips the card.
    if (bReadyToBowl && input && input->get_key_up(ws::KeyCode::S)) {
        bShowScoreCard = !bShowScoreCard;
    }
}

// After every report and key of the frame, so the card drawn is the card
// the keeper holds.
void BowlingPlayerControl::late_update() {
    if (!card_.root) {
        return;
    }
    if (card_.root->active_self() != bShowScoreCard) {
        card_.root->set_active(bShowScoreCard);
    }
    if (!bShowScoreCard) {
        return;
    }
    const ws::Vector2 size = card_.canvas->size();
    if (size != card_.laidOutFor) {
        LayOutScoreCard(size);
    }
    FillScoreCard();
}

namespace {

// The card's colours. Its boxes touch, so the rows and the alternate frames
// are told apart by their shades: a dark heading row of frame numbers over a
// light sheet of marks and points, the frame being bowled in orange.
const ws::Color kCardBacking = ws::Color::rgb8(16, 18, 30, 200);
const ws::Color kCardHeading = ws::Color::rgb8(28, 48, 96, 235);
const ws::Color kCardCurrent = ws::Color::rgb8(214, 96, 18, 245);
const ws::Color kCardSheet[2] = {ws::Color::rgb8(246, 242, 230, 240), ws::Color::rgb8(226, 220, 204, 240)};
const ws::Color kCardPaper[2] = {ws::Color::rgb8(255, 255, 252, 240), ws::Color::rgb8(238, 236, 228, 240)};
const ws::Color kCardInk = ws::Color::rgb8(24, 24, 32);

// The card's natural sizes (screen pixels at scale 1): frames 75 wide, the
// tenth 108 (three balls as the others' two), the total 120, the window's
// padding 4 and its empty title strip.
constexpr float kFrameWidth = 75.0f;
constexpr float kTenthWidth = 108.0f;
constexpr float kTotalWidth = 120.0f;
constexpr float kCardPadding = 4.0f;
constexpr float kCardTitleStrip = 19.0f;
constexpr float kCardHeight = 190.0f;
constexpr float kCardNaturalWidth = 9 * kFrameWidth + kTenthWidth + kTotalWidth + 2 * kCardPadding;
constexpr float kCardSideMargin = 10.0f;
// On a wide screen the card hangs under the top bar, over the masking: the
// design's place (320 px above the foot) covered the pin deck the camera
// shows while the card is up, so a player never saw which pins stood.
constexpr float kCardTop = 160.0f; // below Menu and Pause
constexpr float kCardFootClearance = 182.0f; // screen pixels under a narrow card: the hint and the widgets

ws::RectTransform& pixel_rect(ws::GameObject& o) {
    auto& r = o.add_component<ws::RectTransform>();
    r.set_anchors({0, 0}, {0, 0});
    r.set_pivot({0, 0});
    return r;
}

void place(ws::GameObject& o, float x, float y, float w, float h) {
    auto* r = o.get_component<ws::RectTransform>();
    r->set_anchored_position({x, y});
    r->set_size_delta({w, h});
}

// A box of the card, a pixel inside its cell: the card's dark backing
// shows between the boxes as the lines of the sheet.
constexpr float kCellLine = 1.0f;
void place(ws::Image& back, float x, float y, float w, float h) {
    place(back.game_object(), x + kCellLine, y + kCellLine, w - 2.0f * kCellLine, h - 2.0f * kCellLine);
}

} // namespace

void BowlingPlayerControl::BuildScoreCard() {
    ws::World& w = world();
    ws::GameObject& root = w.create_object(scenes::BowlingScene::kScoreCardCanvas);
    card_.canvas = &root.add_component<ws::Canvas>();
    card_.canvas->sort_order = kScoreCardSortOrder;
    // Laid out in screen pixels, as the design's card is.
    root.add_component<ws::CanvasScaler>().mode = ws::CanvasScaler::Mode::ConstantPixelSize;
    root.add_component<ws::RectTransform>();
    // The card is read, never touched: swipes and taps pass through it.
    root.add_component<ws::CanvasGroup>().blocks_raycasts = false;

    ws::GameObject& sheet = w.create_object(scenes::BowlingScene::kScoreCard, &root.transform());
    pixel_rect(sheet);
    sheet.add_component<ws::Image>().color = kCardBacking;
    card_.root = &sheet;

    const auto box = [&](const std::string& name) {
        ws::GameObject& o = w.create_object(name, &sheet.transform());
        pixel_rect(o);
        CardBox b;
        b.back = &o.add_component<ws::Image>();
        b.back->raycast_target = false;
        ws::GameObject& t = w.create_object("Text", &o.transform());
        t.add_component<ws::RectTransform>().fill_parent();
        b.text = &t.add_component<ws::Text>();
        b.text->color = kCardInk;
        b.text->raycast_target = false;
        b.text->text.reserve(8);
        return b;
    };
    for (size_t f = 0; f < card_.frames.size(); ++f) {
        const std::string frame = "Frame" + std::to_string(f + 1);
        CardColumn& c = card_.frames[f];
        c.number = box(frame + "_Number");
        c.number.back->color = kCardHeading;
        c.number.text->color = ws::Color::white();
        for (size_t b = 0; b < c.balls.size(); ++b) {
            c.balls[b] = box(frame + "_Ball" + std::to_string(b + 1));
            c.balls[b].back->color = kCardSheet[f % 2];
        }
        c.score = box(frame + "_Score");
        c.score.back->color = kCardPaper[f % 2];
    }
    card_.totalHeading = box("Total_Heading");
    card_.totalHeading.back->color = kCardHeading;
    card_.totalHeading.text->color = ws::Color::white();
    card_.totalHeading.text->text = "Total";
    card_.total = box("Total_Score");
    card_.total.back->color = kCardPaper[0];
    sheet.set_active(false);
}

// The window of the design, its columns stretched in their natural
// proportions across it (as the design's layout shares the spare width):
// three rows of number, balls and running total, and the total column.
void BowlingPlayerControl::LayOutScoreCard(ws::Vector2 canvasSize) {
    card_.laidOutFor = canvasSize;
    filledFor_.fill(SIZE_MAX); // the boxes are placed anew: fill them again
    const ws::Input* input = ws::Input::of(world());
    // Both eyes side by side on the screen: an eye sees half its width.
    const ws::Rect window =
        input && input->viewer_active()
            ? ScoreCardRectInViewer(canvasSize, static_cast<float>(input->screen_width()) * 0.5f)
            : ScoreCardRect(static_cast<int>(canvasSize.x), static_cast<int>(canvasSize.y));
    const float k = window.height / kCardHeight;
    place(*card_.root, window.x, canvasSize.y - window.y - window.height, window.width, window.height);

    scoreCardWindowRect = window;
    instructionsRect = {10.0f, 10.0f, canvasSize.x - 20.0f, 60.0f}; // nothing draws instructions

    const float pad = static_cast<float>(guiStyle.padding.left);
    const float left = pad, bottom = pad;
    const float width = window.width - 2.0f * pad;
    const float height = window.height - pad - kCardTitleStrip * k;
    const float stretch = width / (kCardNaturalWidth - 2.0f * kCardPadding);
    const float row = height / 3.0f;
    const int font = std::max(1, static_cast<int>(static_cast<float>(guiStyle.font_size) * k));
    const auto set_font = [font](CardBox& b) { b.text->font_size = font; };

    float x = left;
    for (size_t f = 0; f < card_.frames.size(); ++f) {
        CardColumn& c = card_.frames[f];
        const int balls = f == 9 ? 3 : 2;
        const float w = (f == 9 ? kTenthWidth : kFrameWidth) * stretch;
        place(*c.number.back, x, bottom + 2.0f * row, w, row);
        for (int b = 0; b < 3; ++b) {
            CardBox& ball = c.balls[static_cast<size_t>(b)];
            ball.back->game_object().set_active(b < balls);
            place(*ball.back, x + w * static_cast<float>(b) / static_cast<float>(balls), bottom + row,
                  w / static_cast<float>(balls), row);
            set_font(ball);
        }
        place(*c.score.back, x, bottom, w, row);
        set_font(c.number);
        set_font(c.score);
        x += w;
    }
    const float w = kTotalWidth * stretch;
    place(*card_.totalHeading.back, x, bottom + 2.0f * row, w, row);
    place(*card_.total.back, x, bottom, w, 2.0f * row);
    set_font(card_.totalHeading);
    set_font(card_.total);
}

namespace {
// A steady card keeps its texts: no new string once each has been set.
void show(ws::Text& t, const std::string& s) {
    if (t.text != s) t.text = s;
}
} // namespace

void BowlingPlayerControl::FillScoreCard() {
    const std::array<size_t, 3> from{scoreType.size(), scoresPerFrame.size(), static_cast<size_t>(totalScore)};
    if (from == filledFor_) return;
    filledFor_ = from;
    const auto columns = ScoreCardColumns(scoreType, scoresPerFrame);
    const int inPlay = FrameInPlay(scoreType);
    for (size_t f = 0; f < columns.size(); ++f) {
        const FrameColumn& from = columns[f];
        CardColumn& to = card_.frames[f];
        show(*to.number.text, from.frame);
        to.number.back->color = static_cast<int>(f) + 1 == inPlay ? kCardCurrent : kCardHeading;
        for (size_t b = 0; b < to.balls.size(); ++b) show(*to.balls[b].text, from.marks[b]);
        show(*to.score.text, from.score);
    }
    char total[16];
    std::snprintf(total, sizeof total, "%d", totalScore);
    if (card_.total.text->text != total) card_.total.text->text = total;
}

void BowlingPlayerControl::Strike() {
    // Append comes first because UpdateScore takes the last entry as the bowl just made.
    Append(10, "X");
    UpdateScore(10);
}

void BowlingPlayerControl::Spare(int pinsKnockedDown) {
    // The pins are those of the second bowl alone. After a strike, 7 and then a spare of 3 must
    // add 3 to the strike, which already has the 7.
    Append(pinsKnockedDown, "/");
    UpdateScore(pinsKnockedDown);
}

void BowlingPlayerControl::OpenFrame(int pinsKnockedDown) {
    // The count must be 0 to 9: a two-character mark would shift scoreType against scoresPerBowl.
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
    // The position in scoresPerFrame is the frame number less one, so frames must be completed in
    // playing order.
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

    // A strike's entry gathers its bonus in place: X, 3, 4 takes it from 10 to 13 to 17. This step
    // precedes the open-frame test because the 4 finishes both frames, and 17 must be stored
    // before 7.
    if (n - 3 >= 0 && mark(n - 3) == 'X') {
        value(n - 3) += amount;
        CompleteFrame(value(n - 3));
    }
    // Assigning instead of adding suits both marks: a strike still holds 10 here, while a spare
    // holds only its second bowl. For 7, a spare of 3, then 5, the entry goes from 3 to 15 and the
    // frame completes.
    if (n - 2 >= 0 && (mark(n - 2) == 'X' || mark(n - 2) == '/')) {
        value(n - 2) = amount + 10;
        if (mark(n - 2) == '/') {
            CompleteFrame(value(n - 2));
        }
    }
    // bowlCount must already be 1 when the second bowl is reported. It keeps the first bowl after
    // a spare, or after an open frame, from being paired with the bowl before it.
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

int BowlingPlayerControl::FrameInPlay(const std::string& marks) {
    size_t cursor = 0;
    for (int frame = 1; frame < 10; ++frame) {
        // A frame is over with its strike or its second ball.
        const size_t balls = cursor < marks.size() && marks[cursor] == 'X' ? 1 : 2;
        if (cursor + balls > marks.size()) return frame;
        cursor += balls;
    }
    return 10;
}

ws::Rect BowlingPlayerControl::ScoreCardRectInViewer(ws::Vector2 field, float eyeWidth) {
    constexpr float kAboveSight = 40.0f; // field pixels between the line of sight and the card's foot
    // The lens shows the field's edges larger than its middle: a card as
    // wide as the eye would run off both sides.
    constexpr float kShareOfEye = 0.8f;
    const float width = std::min(field.x, eyeWidth * kShareOfEye) - 2.0f * kCardSideMargin;
    const float k = ScoreCardScale(static_cast<int>(width + 2.0f * kCardSideMargin));
    const float height = kCardHeight * k;
    return {(field.x - width) * 0.5f, field.y * 0.5f - kAboveSight - height, width, height};
}

float BowlingPlayerControl::ScoreCardScale(int screenWidth) {
    const float room = static_cast<float>(screenWidth) - 2.0f * kCardSideMargin;
    return std::clamp(room / kCardNaturalWidth, 0.1f, 1.0f);
}

ws::Rect BowlingPlayerControl::ScoreCardRect(int screenWidth, int screenHeight) {
    const float k = ScoreCardScale(screenWidth);
    // Under the top bar on a wide screen; a narrow one's smaller card keeps
    // its foot clear of the hint that stands above the widgets there.
    const float h = static_cast<float>(screenHeight);
    const float y = k < 1.0f ? h - kCardFootClearance - kCardHeight * k : kCardTop;
    return {kCardSideMargin, y, static_cast<float>(screenWidth) - 2.0f * kCardSideMargin, kCardHeight * k};
}
