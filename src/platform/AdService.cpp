#include "src/platform/AdService.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/platform/LaunchState.h"

namespace platform {

// The card on screen: counts the advertisement down on the frame clock and
// ends it through its buttons.
class AdCard : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "AdCard"; }

    float length = 5.0f;
    float elapsed = 0.0f;
    ws::Text* countdown = nullptr;
    ws::Image* progress = nullptr;
    ws::GameObject* skip = nullptr;
    ws::GameObject* close = nullptr;

    ~AdCard() override;
    void update() override;
    void on_destroy() override;
    void end(ShowResult result);
    // Shows the time left and offers Close once it has run out.
    void refresh();

private:
    bool ended_ = false;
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
    ws::GameObject* skip = nullptr;
    ws::GameObject* close = nullptr;
};

constexpr int kCardSortOrder = 30000; // above every scene canvas and the fade

ws::RectTransform& place(ws::GameObject& o, ws::Vector2 anchor, ws::Vector2 position, ws::Vector2 size) {
    ws::RectTransform& r = o.add_component<ws::RectTransform>();
    r.set_anchors(anchor, anchor);
    r.set_size_delta(size);
    r.set_anchored_position(position);
    return r;
}

ws::Text& add_label(ws::World& world, ws::GameObject& parent, const std::string& name, std::string text, int size,
                    ws::Vector2 position, ws::Vector2 box) {
    ws::GameObject& o = world.create_object(name, &parent.transform());
    place(o, {0.5f, 0.5f}, position, box);
    ws::Text& t = o.add_component<ws::Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = ws::Color::white();
    return t;
}

ws::GameObject& add_button(ws::World& world, ws::GameObject& parent, const std::string& name,
                           const std::string& caption, ws::Vector2 position, ws::Color fill) {
    ws::GameObject& o = world.create_object(name, &parent.transform());
    place(o, {0.5f, 0.5f}, position, {220, 72});
    o.add_component<ws::Image>().color = fill;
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
// pointer, so nothing of the game under it can be pressed.
AdCardView build_ad_card(ws::World& world, const std::string& placement, bool test_mode) {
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
    backdrop.add_component<ws::Image>().color = {0.05f, 0.06f, 0.09f, 0.96f};

    ws::GameObject& frame = world.create_object("Frame", &canvas.transform());
    place(frame, {0.5f, 0.5f}, {0, 0}, {760, 420});
    frame.add_component<ws::Image>().color = {0.16f, 0.2f, 0.3f, 1.0f};

    add_label(world, canvas, "Title", test_mode ? "Advertisement (test mode)" : "Advertisement", 44, {0, 145},
              {740, 70});
    add_label(world, canvas, "Placement", placement, 24, {0, 95}, {740, 40}).color = {0.7f, 0.75f, 0.85f, 1.0f};
    v.countdown = &add_label(world, canvas, "Countdown", "", 34, {0, 25}, {740, 60});

    ws::GameObject& track = world.create_object("Progress_Track", &canvas.transform());
    place(track, {0.5f, 0.5f}, {0, -35}, {560, 14});
    track.add_component<ws::Image>().color = {0.08f, 0.1f, 0.15f, 1.0f};
    ws::GameObject& progress = world.create_object("Progress", &canvas.transform());
    place(progress, {0.5f, 0.5f}, {0, -35}, {560, 14});
    ws::Image& bar = progress.add_component<ws::Image>();
    bar.color = {1.0f, 0.62f, 0.2f, 1.0f};
    bar.type = ws::Image::Type::Filled;
    bar.fill_method = ws::Image::FillMethod::Horizontal;
    bar.fill_origin = ws::Image::FillOrigin::Left;
    bar.set_fill_amount(0.0f);
    v.progress = &bar;

    v.skip = &add_button(world, canvas, "Btn_Skip", "Skip", {-130, -130}, {0.35f, 0.37f, 0.42f, 1.0f});
    v.close = &add_button(world, canvas, "Btn_Close", "Close", {130, -130}, {0.1f, 0.55f, 0.3f, 1.0f});
    v.close->set_active(false);
    v.root = &root;
    return v;
}

template <class Map>
bool lookup(const Map& map, std::string_view key, bool fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

void put_up_card(ws::World& world, const std::string& placement, ShowOptions options) {
    ServiceState& s = state();
    if (!s.initialized || lookup(s.fail_on_show, placement, false)) {
        ws::Log::warning("Advertisement \"" + placement + "\" could not be shown");
        report(options.resultCallback, ShowResult::Failed);
        return;
    }
    const AdCardView view = build_ad_card(world, placement, s.test_mode);
    AdCard& card = view.root->add_component<AdCard>();
    card.length = s.ad_length;
    card.countdown = view.countdown;
    card.progress = view.progress;
    card.skip = view.skip;
    card.close = view.close;
    card.refresh();
    view.skip->get_component<ws::Button>()->add_listener("AdCard.Skip", [&card] { card.end(ShowResult::Skipped); });
    view.close->get_component<ws::Button>()->add_listener("AdCard.Close", [&card] { card.end(ShowResult::Finished); });
    s.card = &card;
    s.callback = std::move(options.resultCallback);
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

void AdCard::update() {
    elapsed += world().time().unscaled_delta_time;
    refresh();
}

void AdCard::refresh() {
    const bool done = elapsed >= length;
    if (countdown) {
        const int left = static_cast<int>(length - elapsed + 0.999f);
        countdown->text = done ? std::string("Thanks for watching") : "Ends in " + ws::to_text(left < 1 ? 1 : left);
    }
    if (progress) progress->set_fill_amount(length > 0.0f ? elapsed / length : 1.0f);
    if (close && close->active_self() != done) close->set_active(done);
}

void AdCard::on_destroy() {
    // Taken down by someone else before it ended: the show failed.
    if (!ended_) end(ShowResult::Failed);
}

void AdCard::end(ShowResult result) {
    if (ended_) return;
    if (result == ShowResult::Finished && elapsed < length) return; // Close is not offered yet
    ended_ = true;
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
        s.waiting.push_back({&world, placement_id, std::move(options)});
        return;
    }
    put_up_card(world, placement_id, std::move(options));
}

bool AdService::is_showing() { return state().card != nullptr; }

void AdService::set_ready(const std::string& placement_id, bool ready) { state().ready[placement_id] = ready; }

void AdService::set_fail_on_show(const std::string& placement_id, bool fail) {
    state().fail_on_show[placement_id] = fail;
}

void AdService::set_ad_length(float seconds) { state().ad_length = seconds > 0.0f ? seconds : 0.0f; }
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
        put_up_card(*next.world, next.placement, std::move(next.options));
    }
}

} // namespace platform
