#pragma once
// PoseDriver: moves parts of the lane's machinery and the bowler by the pose
// values of an Animation's clips or an Animator's states. Each binding puts
// one named track on one channel of a child's local transform, after the
// animation system has advanced the clips, so drawing and the next physics
// step see this frame's pose. A track without a value leaves the part at
// its rest value.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animation;
class Animator;
class Transform;
} // namespace ws

class PoseDriver : public ws::Behaviour {
public:
    enum class Channel { PositionX, PositionY, PositionZ, AngleX, AngleY, AngleZ };

    struct Binding {
        std::string track;
        ws::Transform* target = nullptr;
        Channel channel = Channel::PositionY;
        float rest = 0.0f; // the value before any clip has played
    };

    std::string_view type_name() const override { return "PoseDriver"; }

    // Exactly one source is read: the Animation if set, else the Animator.
    ws::Animation* animation = nullptr;
    ws::Animator* animator = nullptr;
    std::vector<Binding> bindings;

    // Binds `track` to a channel of `target`, whose current local value is
    // the rest value.
    void bind(const std::string& track, ws::Transform& target, Channel channel);

    void late_update() override;

    static float read(const ws::Transform& t, Channel channel);
    static void write(ws::Transform& t, Channel channel, float value);

private:
    float value_of(const Binding& b) const;
};
