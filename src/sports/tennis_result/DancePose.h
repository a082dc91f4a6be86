#pragma once
// DancePose: moves a character's limbs by the pose values of its animator's
// current state, so a dance state really swings arms, legs and hips. Each
// binding puts one named pose track on one channel of a limb's local
// transform, after the animator system has moved the state machine on. A
// track the state does not carry leaves that channel at the limb's rest.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
class Transform;
} // namespace ws

class DancePose : public ws::Behaviour {
public:
    enum class Channel { PositionY, AngleX, AngleY, AngleZ };

    std::string_view type_name() const override { return "DancePose"; }

    // The animator whose state is read; the one on this object when unset.
    ws::Animator* animator = nullptr;

    // Binds a pose track to a channel of a limb. The limb's local pose when
    // first bound is its rest.
    void bind(const std::string& track, ws::Transform& limb, Channel channel);
    size_t binding_count() const { return bindings_.size(); }

    void awake() override;
    void late_update() override;

private:
    struct Limb {
        ws::Transform* transform = nullptr;
        ws::Vector3 rest_position;
        ws::Vector3 rest_euler; // degrees, each in -180..180
    };
    struct Binding {
        std::string track;
        size_t limb = 0;
        Channel channel = Channel::AngleX;
    };

    size_t limb_index(ws::Transform& limb);

    std::vector<Limb> limbs_;
    std::vector<Binding> bindings_;
};
