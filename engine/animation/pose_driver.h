#pragma once
// PoseDriver: moves parts of an object (a character's limbs, a machine's
// arms) by the pose values of an Animator's states or an Animation's clips.
// Each binding puts one named pose track on one channel of a part's local
// transform: as the channel's value (Absolute; the part's rest value where
// the pose has no such track) or added to the rest value (Offset; several
// offsets on one channel add up). Parts are
// posed from the rest they had when first bound, every frame, so angles
// never drift through repeated conversions; position channels that are not
// bound keep what scripts give them.
//
// It runs in late_update, after the animation system has advanced the
// states, so drawing and the next physics step see this frame's pose.
//
// With a follow time, each part moves towards its pose rather than onto
// it (an exponential approach, that many seconds to go most of the way), so
// a state that begins at once still blends in over a few frames and a
// figure never snaps from one pose to the next. Parts for which
// `follows_exactly` says so (a bat that hits the ball: what it touches is
// play, not looks) and the parts that carry them take their pose exactly.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class Animation;
class Animator;
class Transform;

class PoseDriver : public Component {
public:
    enum class Channel { PositionX, PositionY, PositionZ, AngleX, AngleY, AngleZ };
    enum class Mode { Absolute, Offset };

    std::string_view type_name() const override { return "PoseDriver"; }

    // The source: the Animation if set, else the Animator (the object's own
    // when neither is set).
    Animation* animation = nullptr;
    Animator* animator = nullptr;

    float follow_time = 0.0f; // seconds; 0: every part takes its pose at once
    // Asked once per part, before the first pose: true keeps that part (and
    // every part above it) exact.
    std::function<bool(const Transform& part)> follows_exactly;

    void bind(const std::string& track, Transform& part, Channel channel, Mode mode = Mode::Absolute);
    size_t binding_count() const { return bindings_.size(); }

    void awake() override;
    void late_update() override;

private:
    struct Part {
        Transform* transform = nullptr;
        Vector3 rest_position;
        Vector3 rest_euler; // degrees, each in -180..180
        bool has_angle = false;
        bool bound_position[3] = {false, false, false}; // the axes a track moves
        bool exact = false;
        bool shown = false; // posed at least once: `euler` and `position` hold what is shown
        Vector3 euler;
        Vector3 position;
    };
    struct Binding {
        std::string track;
        size_t part = 0;
        Channel channel = Channel::AngleX;
        Mode mode = Mode::Absolute;
    };

    size_t part_index(Transform& part);
    void mark_exact_parts();
    float pose(const std::string& track, float fallback) const;

    std::vector<Part> parts_;
    std::vector<Binding> bindings_;
    bool exact_marked_ = false;
};

} // namespace ws
