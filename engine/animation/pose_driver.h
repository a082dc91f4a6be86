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
    };
    struct Binding {
        std::string track;
        size_t part = 0;
        Channel channel = Channel::AngleX;
        Mode mode = Mode::Absolute;
    };

    size_t part_index(Transform& part);
    float pose(const std::string& track, float fallback) const;

    std::vector<Part> parts_;
    std::vector<Binding> bindings_;
};

} // namespace ws
