#include "src/platform/AdService.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneTransition.h"

namespace platform {

// The card on screen: counts the advertisement down on the frame clock and
// ends it through its buttons. While it is up the game under it is paused,
// as a phone pauses a game under a full-screen advertisement: the pause hooks
// run, game time stands still, the game hears no key, touch or watch report,
// and a scene load it asks for waits until the card is gone.
class AdCard : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "AdCard"; }

    float length = 5.0f;     // seconds until Close is offered
    float skip_after = 0.0f; // seconds until Skip is offered
    float elapsed = 0.0f;
    int scene_handle = 0; // the scene that asked for the advertisement
    std::string placement;
    ws::Text* countdown = nullptr;
    ws::Image* progress = nullptr;
    ws::Image* ring = nullptr;
    ws::Text* ring_text = nullptr;
    ws::GameObject* skip = nullptr;
    ws::GameObject* skip_hint = nullptr;
    ws::Text* skip_hint_text = nullptr;
    ws::GameObject* close = nullptr;

    ~AdCard() override;
    void update() override;
    void on_destroy() override;
    void end(ShowResult result);
    // Shows the time left and offers Skip, then Close, as their times come.
    void refresh();
    void hold_game();

private:
    void release_game();

    bool ended_ = false;
    bool holding_ = false;
    float saved_time_scale_ = 1.0f;
    int shown_left_ = -1;      // the seconds the labels show
    int shown_skip_left_ = -1; // the seconds the skip hint shows
};

namespace {

using Request = LaunchState::Platform::AdRequest;
using ServiceState = LaunchState::Platform::AdServiceState;

ServiceState& state() { return launch_state().platform.ad_service; }

void report(const std::function<void(ShowResult)>& callback, ShowResult result) {
    if (callback) callback(result);
}

// The card's objects the service wires up.
struct AdCardView {
    ws::GameObject* root = nullptr;
    ws::Text* countdown = nullptr;
    ws::Image* progress = nullptr;
    ws::Image* ring = nullptr;
    ws::Text* ring_text = nullptr;
    ws::GameObject* skip = nullptr;
    ws::GameObject* skip_hint = nullptr;
    ws::Text* skip_hint_text = nullptr;
    ws::GameObject* close = nullptr;
};

// Above every scene canvas and the scene transition's fade, which may still
// be fading in over the scene that asked.
constexpr int kCardSortOrder = 30001;
// Skip and Close share the foot, side by side, each in a place of its own:
// Close comes at the end beside a Skip that stays, so neither moves under a
// resting gaze. The offsets are reference pixels from the centre line, set
// so the two buttons fit a portrait screen's width.
constexpr float kSkipSlotX = -130.0f;
constexpr float kCloseSlotX = 130.0f;
constexpr const char* kRegularNote = "Your game goes on when the advertisement closes";
constexpr const char* kFrameSprite = "Ads/Frame";
constexpr const char* kPosterSprite = "Ads/Poster";
constexpr const char* kRingSprite = "Ads/Ring";
constexpr const char* kButtonSprite = "Ads/Button";

const ws::Color kInk{0.95f, 0.96f, 0.98f, 1.0f};
const ws::Color kDim{0.72f, 0.76f, 0.84f, 1.0f};
const ws::Color kAccent{1.0f, 0.62f, 0.2f, 1.0f};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Coverage of a rounded box of half size (hw, hh) and corner radius r at
// (x, y) from its centre, with a one-pixel soft edge.
float rounded_coverage(float x, float y, float hw, float hh, float r) {
    const float qx = std::fabs(x) - hw + r;
    const float qy = std::fabs(y) - hh + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return clamp01(0.5f - outside);
}

ws::Color mix(ws::Color a, ws::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The advertisement's picture: a made-up drink among mountains at sunrise,
// drawn once, so the stand-in looks like the interstitials it stands for.
ws::Color poster_pixel(int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f;
    const float y = static_cast<float>(iy) + 0.5f; // from the bottom
    const float w = 480.0f;
    const float h = 270.0f;
    ws::Color c = mix(ws::Color{1.0f, 0.7f, 0.45f, 1}, ws::Color{0.25f, 0.35f, 0.7f, 1}, clamp01(y / h));
    const float sun = std::hypot(x - 150.0f, y - 120.0f);
    c = mix(c, ws::Color{1.0f, 0.9f, 0.55f, 1}, clamp01(44.0f - sun));
    const float far_ridge = 95.0f + 40.0f * std::sin(x * 0.018f) + 18.0f * std::sin(x * 0.047f + 1.0f);
    if (y < far_ridge) c = ws::Color{0.36f, 0.3f, 0.5f, 1};
    const float near_ridge = 55.0f + 28.0f * std::sin(x * 0.011f + 2.0f) + 10.0f * std::sin(x * 0.07f);
    if (y < near_ridge) c = ws::Color{0.16f, 0.2f, 0.34f, 1};
    // The bottle: a rounded body, a neck and a cap, with a label band.
    const float bx = x - 0.74f * w;
    const float body = rounded_coverage(bx, y - 105.0f, 34.0f, 70.0f, 16.0f);
    const float neck = rounded_coverage(bx, y - 190.0f, 14.0f, 18.0f, 6.0f);
    const float cap = rounded_coverage(bx, y - 212.0f, 16.0f, 7.0f, 3.0f);
    c = mix(c, ws::Color{0.55f, 0.85f, 0.95f, 1}, std::max(body, neck));
    c = mix(c, ws::Color{0.95f, 0.4f, 0.3f, 1}, cap);
    const float band = rounded_coverage(bx, y - 110.0f, 34.0f, 20.0f, 4.0f) * body;
    c = mix(c, ws::Color{0.98f, 0.98f, 1.0f, 1}, band);
    const float shine = rounded_coverage(bx + 20.0f, y - 120.0f, 5.0f, 50.0f, 5.0f) * body;
    c = mix(c, ws::Color{1, 1, 1, 1}, 0.5f * shine);
    c.a = 1.0f;
    return c;
}

void register_card_sprites(ws::World& world) {
    ws::Resources& r = world.resources();
    if (r.has<ws::Sprite>(kFrameSprite)) return;
    ws::register_sprite(r, kFrameSprite, 256, 160, [](int x, int y) {
        return ws::Color{1, 1, 1, rounded_coverage(static_cast<float>(x) - 127.5f, static_cast<float>(y) - 79.5f, 128, 80, 22)};
    });
    ws::register_sprite(r, kButtonSprite, 192, 64, [](int x, int y) {
        return ws::Color{1, 1, 1, rounded_coverage(static_cast<float>(x) - 95.5f, static_cast<float>(y) - 31.5f, 96, 32, 30)};
    });
    ws::register_sprite(r, kRingSprite, 96, 96, [](int x, int y) {
        const float d = std::hypot(static_cast<float>(x) - 47.5f, static_cast<float>(y) - 47.5f);
        return ws::Color{1, 1, 1, clamp01(0.5f - (std::fabs(d - 40.0f) - 5.0f))};
    });
    ws::register_sprite(r, kPosterSprite, 480, 270, poster_pixel);
}

// A box by anchors in the parent (fractions), less a margin of reference pixels.
ws::RectTransform& span(ws::GameObject& o, ws::Vector2 min, ws::Vector2 max) {
    ws::RectTransform& r = o.add_component<ws::RectTransform>();
    r.set_anchors(min, max);
    r.set_size_delta({0, 0});
    r.set_anchored_position({0, 0});
    return r;
}

ws::RectTransform& place(ws::GameObject& o, ws::Vector2 anchor, ws::Vector2 position, ws::Vector2 size) {
    ws::RectTransform& r = o.add_component<ws::RectTransform>();
    r.set_anchors(anchor, anchor);
    r.set_size_delta(size);
    r.set_anchored_position(position);
    return r;
}

ws::Text& add_label(ws::World& world, ws::GameObject& parent, const std::string& name, std::string text, int size,
                    ws::Vector2 min, ws::Vector2 max) {
    ws::GameObject& o = world.create_object(name, &parent.transform());
    span(o, min, max);
    ws::Text& t = o.add_component<ws::Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = kInk;
    return t;
}

ws::GameObject& add_button(ws::World& world, ws::GameObject& parent, const std::string& name,
                           const std::string& caption, ws::Vector2 anchor, float x, ws::Color fill) {
    ws::GameObject& o = world.create_object(name, &parent.transform());
    place(o, anchor, {x, 0}, {220, 72});
    ws::Image& face = o.add_component<ws::Image>();
    face.color = fill;
    face.set_sprite(kButtonSprite);
    o.add_component<ws::Button>();
    ws::GameObject& caption_object = world.create_object("Text", &o.transform());
    caption_object.add_component<ws::RectTransform>().fill_parent();
    ws::Text& t = caption_object.add_component<ws::Text>();
    t.text = caption;
    t.font_size = 30;
    t.color = ws::Color::white();
    t.bold = true;
    return o;
}

// A full-screen card above every scene canvas, on an object that survives
// scene loads so a load under way cannot take it down. Its backdrop stops the
// pointer, so nothing of the game under it can be pressed. Everything is
// placed by anchors, so the card fits a tall screen as well as a wide one:
// the title and what watching gives at the top, the picture with its progress bar, the
// countdown ring in the top corner, Skip (after its wait) and Close (at the
// end) at the foot.
AdCardView build_ad_card(ws::World& world, const std::string& reward_text, bool test_mode) {
    register_card_sprites(world);
    AdCardView v;
    ws::GameObject& root = world.create_object(std::string(AdService::kCardName));
    world.mark_survive_load(root);
    ws::GameObject& canvas = world.create_object("Canvas", &root.transform());
    canvas.add_component<ws::Canvas>().sort_order = kCardSortOrder;
    ws::CanvasScaler& scaler = canvas.add_component<ws::CanvasScaler>();
    scaler.reference_resolution = {1280, 720};
    scaler.match_width_or_height = 0.5f;

    ws::GameObject& backdrop = world.create_object("Backdrop", &canvas.transform());
    backdrop.add_component<ws::RectTransform>().fill_parent();
    backdrop.add_component<ws::Image>().color = {0.03f, 0.04f, 0.06f, 0.97f};

    ws::GameObject& frame = world.create_object("Frame", &canvas.transform());
    span(frame, {0.06f, 0.05f}, {0.94f, 0.95f});
    ws::Image& frame_image = frame.add_component<ws::Image>();
    frame_image.color = {0.13f, 0.16f, 0.24f, 1.0f};
    frame_image.set_sprite(kFrameSprite);

    ws::Text& title = add_label(world, canvas, "Title", "Advertisement", 40, {0.1f, 0.83f}, {0.82f, 0.92f});
    title.bold = true;
    // A rewarded show says what watching it to the end gives; a regular one
    // that play goes on afterwards. Never a placement id: those are the
    // service's names, not the player's.
    if (reward_text.empty()) {
        add_label(world, canvas, "Note", kRegularNote, 22, {0.1f, 0.78f}, {0.82f, 0.83f}).color = kDim;
    } else {
        ws::Text& reward = add_label(world, canvas, "Reward", reward_text, 28, {0.1f, 0.775f}, {0.82f, 0.835f});
        reward.color = kAccent;
        reward.bold = true;
    }
    if (test_mode) {
        add_label(world, canvas, "TestMode", "Test advertisement", 20, {0.1f, 0.74f}, {0.82f, 0.78f}).color = kDim;
    }

    // The countdown ring in the top corner, with the seconds left in it.
    ws::GameObject& ring_track = world.create_object("Ring_Track", &canvas.transform());
    place(ring_track, {0.88f, 0.87f}, {0, 0}, {76, 76});
    ws::Image& track_image = ring_track.add_component<ws::Image>();
    track_image.color = {0.3f, 0.34f, 0.44f, 1.0f};
    track_image.set_sprite(kRingSprite);
    ws::GameObject& ring = world.create_object("Ring", &canvas.transform());
    place(ring, {0.88f, 0.87f}, {0, 0}, {76, 76});
    ws::Image& ring_image = ring.add_component<ws::Image>();
    ring_image.color = kAccent;
    ring_image.set_sprite(kRingSprite);
    ring_image.type = ws::Image::Type::Filled;
    ring_image.fill_method = ws::Image::FillMethod::Radial360;
    ring_image.set_fill_amount(0.0f);
    v.ring = &ring_image;
    ws::GameObject& ring_label = world.create_object("RingText", &canvas.transform());
    place(ring_label, {0.88f, 0.87f}, {0, 0}, {76, 76});
    v.ring_text = &ring_label.add_component<ws::Text>();
    v.ring_text->font_size = 30;
    v.ring_text->bold = true;
    v.ring_text->color = kInk;

    ws::GameObject& picture = world.create_object("Picture", &canvas.transform());
    span(picture, {0.12f, 0.33f}, {0.88f, 0.72f});
    ws::Image& poster = picture.add_component<ws::Image>();
    poster.set_sprite(kPosterSprite);
    poster.preserve_aspect = true;
    poster.raycast_target = false;
    add_label(world, canvas, "Headline", "Aurora Springs: cold, clear water for every workout", 24, {0.1f, 0.26f},
              {0.9f, 0.32f});

    ws::GameObject& track = world.create_object("Progress_Track", &canvas.transform());
    span(track, {0.15f, 0.235f}, {0.85f, 0.25f});
    track.add_component<ws::Image>().color = {0.06f, 0.08f, 0.12f, 1.0f};
    ws::GameObject& progress = world.create_object("Progress", &canvas.transform());
    span(progress, {0.15f, 0.235f}, {0.85f, 0.25f});
    ws::Image& bar = progress.add_component<ws::Image>();
    bar.color = kAccent;
    bar.type = ws::Image::Type::Filled;
    bar.fill_method = ws::Image::FillMethod::Horizontal;
    bar.fill_origin = ws::Image::FillOrigin::Left;
    bar.set_fill_amount(0.0f);
    v.progress = &bar;
    v.countdown = &add_label(world, canvas, "Countdown", "", 24, {0.15f, 0.18f}, {0.85f, 0.23f});
    v.countdown->color = kDim;

    // The foot: the hint in Skip's place until Skip is offered, then Skip
    // until the card closes, and Close beside it once the countdown is over.
    ws::GameObject& hint = world.create_object("SkipHint", &canvas.transform());
    place(hint, {0.5f, 0.115f}, {kSkipSlotX, 0}, {240, 72});
    v.skip_hint_text = &hint.add_component<ws::Text>();
    v.skip_hint_text->font_size = 26;
    v.skip_hint_text->color = kDim;
    v.skip_hint_text->alignment = ws::TextAnchor::MiddleCenter;
    v.skip_hint = &hint;
    v.skip = &add_button(world, canvas, "Btn_Skip", "Skip", {0.5f, 0.115f}, kSkipSlotX, {0.35f, 0.38f, 0.46f, 1.0f});
    v.close = &add_button(world, canvas, "Btn_Close", "Close", {0.5f, 0.115f}, kCloseSlotX, {0.1f, 0.55f, 0.3f, 1.0f});
    v.skip->set_active(false);
    v.close->set_active(false);
    v.root = &root;
    return v;
}

template <class Map>
bool lookup(const Map& map, std::string_view key, bool fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// The scene that asked is on its way out (a load is asked for, a transition
// is taking it away, or it is gone already): a card now would cover the next
// one. A scene that starts while a transition fades in over it is staying.
bool asker_leaving(const ws::World& world, int scene_handle) {
    return world.scene_handle() != scene_handle || world.scene_load_pending() ||
           SceneTransition::leaving_current_scene(world);
}

void put_up_card(ws::World& world, int scene_handle, const std::string& placement, ShowOptions options) {
    ServiceState& s = state();
    if (!s.initialized || lookup(s.fail_on_show, placement, false)) {
        ws::Log::warning("Advertisement \"" + placement + "\" could not be shown");
        report(options.resultCallback, ShowResult::Failed);
        return;
    }
    if (asker_leaving(world, scene_handle)) {
        ws::Log::debug("Advertisement \"" + placement + "\" not shown: the scene that asked for it is being left");
        report(options.resultCallback, ShowResult::Failed);
        return;
    }
    const AdCardView view = build_ad_card(world, options.rewardText, s.test_mode);
    AdCard& card = view.root->add_component<AdCard>();
    card.placement = placement;
    card.length = s.ad_length;
    card.skip_after = s.skip_after < s.ad_length ? s.skip_after : s.ad_length;
    card.scene_handle = scene_handle;
    card.countdown = view.countdown;
    card.progress = view.progress;
    card.ring = view.ring;
    card.ring_text = view.ring_text;
    card.skip = view.skip;
    card.skip_hint = view.skip_hint;
    card.skip_hint_text = view.skip_hint_text;
    card.close = view.close;
    card.refresh();
    // Skip once the advertisement has run to its end: it was watched.
    view.skip->get_component<ws::Button>()->add_listener("AdCard.Skip", [&card] {
        card.end(card.elapsed >= card.length ? ShowResult::Finished : ShowResult::Skipped);
    });
    view.close->get_component<ws::Button>()->add_listener("AdCard.Close", [&card] { card.end(ShowResult::Finished); });
    s.card = &card;
    s.callback = std::move(options.resultCallback);
    card.hold_game();
    ws::Log::debug("Advertisement \"" + placement + "\" showing");
}

} // namespace

std::string_view show_result_name(ShowResult result) {
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

// ------------------------------------------------------------------ card

AdCard::~AdCard() {
    // Freed without its hooks (the world is going away): nobody is left to
    // hear the result, so the show is dropped.
    ServiceState& s = state();
    if (s.card == this) {
        s.card = nullptr;
        s.callback = nullptr;
        s.waiting.clear();
    }
}

void AdCard::hold_game() {
    if (holding_) return;
    holding_ = true;
    ws::World& w = world();
    saved_time_scale_ = w.time().time_scale;
    w.time().time_scale = 0.0f;
    w.hold_scene_loads(true);
    if (ws::Input* input = ws::Input::of(w)) input->set_game_blocked(true);
    w.set_application_paused(true);
}

void AdCard::release_game() {
    if (!holding_) return;
    holding_ = false;
    ws::World& w = world();
    if (ws::Input* input = ws::Input::of(w)) input->set_game_blocked(false);
    w.time().time_scale = saved_time_scale_;
    w.hold_scene_loads(false);
    w.set_application_paused(false);
}

void AdCard::update() {
    elapsed += world().time().unscaled_delta_time;
    // A scene replaced under the card at once (not through a held load)
    // takes its advertisement with it.
    if (world().scene_handle() != scene_handle) {
        end(ShowResult::Failed);
        return;
    }
    refresh();
}

void AdCard::refresh() {
    const bool done = elapsed >= length;
    const bool skippable = elapsed >= skip_after;
    const int left = done ? 0 : std::max(1, static_cast<int>(std::ceil(length - elapsed)));
    if (left != shown_left_) {
        shown_left_ = left;
        if (countdown) countdown->text = done ? std::string("Thanks for watching") : "Ends in " + ws::to_text(left);
        if (ring_text) ring_text->text = done ? std::string() : ws::to_text(left);
    }
    const int skip_left = skippable ? 0 : std::max(1, static_cast<int>(std::ceil(skip_after - elapsed)));
    if (skip_left != shown_skip_left_ && skip_hint_text) {
        shown_skip_left_ = skip_left;
        skip_hint_text->text = skip_left > 0 ? "Skip in " + ws::to_text(skip_left) : std::string();
    }
    const float shown = length > 0.0f ? std::min(elapsed / length, 1.0f) : 1.0f;
    if (progress) progress->set_fill_amount(shown);
    if (ring) ring->set_fill_amount(shown);
    if (skip && skip->active_self() != skippable) skip->set_active(skippable);
    if (skip_hint && skip_hint->active_self() != (skip_left > 0)) skip_hint->set_active(skip_left > 0);
    if (close && close->active_self() != done) close->set_active(done);
}

void AdCard::on_destroy() {
    // Taken down by someone else before it ended: the show failed.
    if (!ended_) end(ShowResult::Failed);
    release_game();
}

void AdCard::end(ShowResult result) {
    if (ended_) return;
    if (result == ShowResult::Finished && elapsed < length) return; // Close is not offered yet
    if (result == ShowResult::Skipped && elapsed < skip_after) return; // nor Skip
    ended_ = true;
    release_game();
    world().destroy(&game_object());
    // A card left over from before a reset() reports to nobody.
    if (state().card == this) AdService::finish_showing(result);
}

// --------------------------------------------------------------- service

void AdService::initialize(const std::string& game_id, bool test_mode) {
    ServiceState& s = state();
    if (s.initialized) {
        if (game_id != s.game_id) {
            ws::Log::warning("Advertisement service already started with game id \"" + s.game_id + "\"");
        }
        return;
    }
    if (game_id.empty()) {
        ws::Log::warning("Advertisement service not started: no game id");
        return;
    }
    s.initialized = true;
    s.game_id = game_id;
    s.test_mode = test_mode;
    ws::Log::debug("Advertisement service started, game id " + game_id + (test_mode ? ", test mode" : ""));
}

bool AdService::is_initialized() { return state().initialized; }
const std::string& AdService::game_id() { return state().game_id; }
bool AdService::test_mode() { return state().test_mode; }

bool AdService::is_ready(std::string_view placement_id) {
    const ServiceState& s = state();
    return s.initialized && !placement_id.empty() && lookup(s.ready, placement_id, true);
}

void AdService::show(ws::World& world, const std::string& placement_id, ShowOptions options) {
    ServiceState& s = state();
    if (s.card) {
        // One card at a time; the next one follows when this one closes.
        s.waiting.push_back({&world, world.scene_handle(), placement_id, std::move(options)});
        return;
    }
    put_up_card(world, world.scene_handle(), placement_id, std::move(options));
}

bool AdService::is_showing() { return state().card != nullptr; }

const std::string& AdService::showing_placement() {
    static const std::string none;
    const AdCard* card = state().card;
    return card ? card->placement : none;
}

void AdService::set_ready(const std::string& placement_id, bool ready) { state().ready[placement_id] = ready; }

void AdService::set_fail_on_show(const std::string& placement_id, bool fail) {
    state().fail_on_show[placement_id] = fail;
}

void AdService::set_ad_length(float seconds) { state().ad_length = seconds > 0.0f ? seconds : 0.0f; }
void AdService::set_skip_after(float seconds) { state().skip_after = seconds > 0.0f ? seconds : 0.0f; }
float AdService::skip_after() { return state().skip_after; }
float AdService::ad_length() { return state().ad_length; }

void AdService::reset() { state() = ServiceState{}; }

void AdService::finish_showing(ShowResult result) {
    ServiceState& s = state();
    ws::World* world = s.card ? &s.card->world() : nullptr;
    const std::function<void(ShowResult)> callback = std::move(s.callback);
    s.card = nullptr;
    s.callback = nullptr;
    ws::Log::debug("Advertisement closed: " + std::string(show_result_name(result)));
    report(callback, result);
    // The callback may have asked for another show; that one queued behind
    // nothing and is already up, or waits here.
    while (!s.card && !s.waiting.empty()) {
        Request next = std::move(s.waiting.front());
        s.waiting.pop_front();
        if (next.world != world) continue; // asked for in a world that is gone
        put_up_card(*next.world, next.scene_handle, next.placement, std::move(next.options));
    }
}

} // namespace platform
