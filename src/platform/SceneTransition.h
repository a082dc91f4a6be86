#pragma once
// SceneTransition: loads a scene behind a fade. The screen fades to black, a
// loading card shows, the scene loads, and the new scene fades in. One
// transition runs at a time: a request made while one is under way is
// ignored, so a second tap on a sport button starts no second load.
//
// The service is one object marked to survive scene loads, created on first
// use, with its own canvas drawn above every scene's canvas. Its cover also
// catches every touch while it runs. It measures unscaled time, so it works
// from a paused scene too.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace ws {
class World;
class CanvasGroup;
class Text;
} // namespace ws

namespace platform {

class SceneTransition : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "SceneTransition";

    std::string_view type_name() const override { return "SceneTransition"; }

    // Starts a transition to `scene`. False when it is ignored: a transition
    // is under way, or no scene of that name exists (one error line, nothing
    // changes).
    static bool load(ws::World& world, const std::string& scene);
    // The service of this world, or nullptr before its first use.
    static SceneTransition* find(const ws::World& world);
    static bool in_progress(const ws::World& world);
    // A transition is under way and the scene it leaves is still the one
    // loaded (fading out, or under the card). Once the new scene is in, the
    // transition only fades in over it: that scene is starting, not being
    // left.
    static bool leaving_current_scene(const ws::World& world);

    // Timings, in seconds of the frame clock.
    float fade_out_seconds = 0.35f;
    float card_seconds = 0.4f; // the loading card shows at least this long
    float fade_in_seconds = 0.35f;

    bool busy() const { return busy_; }
    const std::string& target() const { return target_; }
    float cover_alpha() const { return alpha_; }
    bool card_shown() const { return card_shown_; }
    // Transitions started since the service was made.
    int started_count() const { return started_; }

    void update() override;

private:
    static SceneTransition& create(ws::World& world);
    bool begin(const std::string& scene);
    ws::Sequence run(std::string scene);
    ws::Sequence fade(float from, float to, float seconds);
    void show(float alpha, bool card);

    ws::CanvasGroup* group_ = nullptr;
    ws::Text* card_text_ = nullptr;
    ws::GameObject* card_ = nullptr;
    std::string target_;
    float alpha_ = 0.0f;
    bool card_shown_ = false;
    bool busy_ = false;
    int started_ = 0;
    int from_scene_ = 0; // the scene handle the transition started in
};

} // namespace platform
