/*
 * Runs a scene change as a sequence spread over frames: load() finds or creates the service,
 * begin() takes or refuses the request, and run() drives the fades, the card and the load.
 * Everything drawn goes through show(), which also copies busy_ into the cover's touch blocking.
 * So busy_ must be set before the first show() of a run and cleared before the last one.
 */
#include "src/platform/SceneTransition.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform {

namespace {

// Above every scene's canvas.
constexpr int kSortOrder = 30000;
constexpr ws::Color kCoverColor{0.02f, 0.03f, 0.06f, 1.0f};

ws::GameObject& child(ws::GameObject& parent, const char* name) {
    ws::GameObject& o = parent.world().create_object(name, &parent.transform());
    o.add_component<ws::RectTransform>().fill_parent();
    return o;
}

} // namespace

SceneTransition* SceneTransition::find(const ws::World& world) {
    return world.find_object_of_type<SceneTransition>(true);
}

bool SceneTransition::in_progress(const ws::World& world) {
    const SceneTransition* t = find(world);
    return t && t->busy();
}

// Turns false as soon as the world's scene handle differs from the one begin() stored, while
// busy() stays true until the fade-in ends.
bool SceneTransition::leaving_current_scene(const ws::World& world) {
    const SceneTransition* t = find(world);
    return t && t->busy() && world.scene_handle() == t->from_scene_;
}

bool SceneTransition::load(ws::World& world, const std::string& scene) {
    SceneTransition* service = find(world);
    if (!service) service = &create(world);
    return service->begin(scene);
}

SceneTransition& SceneTransition::create(ws::World& world) {
    ws::GameObject& root = world.create_object(kObjectName);
    world.mark_survive_load(root);
    ws::Canvas& canvas = root.add_component<ws::Canvas>();
    canvas.sort_order = kSortOrder;
    ws::CanvasScaler& scaler = root.add_component<ws::CanvasScaler>();
    scaler.reference_resolution = {1280, 720};
    scaler.match_width_or_height = 0.5f;
    root.add_component<ws::RectTransform>();

    SceneTransition& service = root.add_component<SceneTransition>();
    service.group_ = &root.add_component<ws::CanvasGroup>();
    child(root, "Cover").add_component<ws::Image>().color = kCoverColor;
    service.card_ = &child(root, "Card");
    ws::Text& text = service.card_->add_component<ws::Text>();
    text.text = "Loading";
    text.font_size = 40;
    text.color = ws::Color::white();
    text.alignment = ws::TextAnchor::MiddleCenter;
    service.card_text_ = &text;
    // Needs group_ and card_ from the steps above. With busy_ still false, the cover starts
    // transparent and lets touches through.
    service.show(0.0f, false);
    return service;
}

void SceneTransition::update() {
    // Three dots that come and go while the card shows.
    if (!card_shown_ || !card_text_) return;
    // One step each third of a second, repeating after four: at 0.7 s, 2.1 gives two dots; at 1.5
    // s, 4.5 gives 4 % 4, no dots.
    const int dots = static_cast<int>(world().time().unscaled_time * 3.0) % 4;
    card_text_->text = "Loading" + std::string(static_cast<size_t>(dots), '.');
}

bool SceneTransition::begin(const std::string& scene) {
    if (busy_) {
        ws::Log::debug("Scene transition to \"" + scene + "\" ignored: \"" + target_ + "\" is still loading");
        return false;
    }
    // Checked before busy_ is set: an unknown name starts no sequence, so nothing would clear the
    // flag again and every later request would be refused.
    if (!world().scenes().find(scene)) {
        world().load_scene(scene); // logs the unknown name; nothing changes
        return false;
    }
    busy_ = true;
    target_ = scene;
    from_scene_ = world().scene_handle();
    ++started_;
    ws::Log::debug("Scene transition to \"" + scene + "\"");
    start_sequence(run(scene));
    return true;
}

// Takes the name by value because the sequence outlives the call that started it, and a reference
// could dangle after the first wait.
ws::Sequence SceneTransition::run(std::string scene) {
    co_await fade(0.0f, 1.0f, fade_out_seconds);
    show(1.0f, true);
    co_await ws::wait_unscaled(card_seconds);
    world().load_scene(scene);
    // The load happens at the end of this frame; the new scene starts in
    // the next one, still under the card.
    co_await ws::next_frame();
    co_await ws::next_frame();
    show(1.0f, false);
    co_await fade(1.0f, 0.0f, fade_in_seconds);
    // The fade's last show() still ran with busy_ true, so one more show() is needed to release
    // the touches.
    busy_ = false;
    show(0.0f, false);
}

// Alpha follows elapsed time, not a frame count: 0.07 s into a 0.35 s fade k is 0.2, so alpha is
// 0.2 going in and 0.8 going out. A duration of zero or less jumps to the end without waiting a
// frame.
ws::Sequence SceneTransition::fade(float from, float to, float seconds) {
    const double start = world().time().unscaled_time;
    for (;;) {
        const double t = seconds > 0.0f ? (world().time().unscaled_time - start) / seconds : 1.0;
        const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
        show(from + (to - from) * k, card_shown_);
        if (k >= 1.0f) break;
        co_await ws::next_frame();
    }
}

void SceneTransition::show(float alpha, bool card) {
    alpha_ = alpha;
    card_shown_ = card;
    if (group_) {
        group_->alpha = alpha;
        // While a transition runs the cover takes every touch.
        group_->blocks_raycasts = busy_;
        group_->interactable = false;
    }
    if (card_) card_->set_active(card);
}

} // namespace platform
