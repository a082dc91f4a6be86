#pragma once
// MiniMap: on the mini-map's orthographic camera. It shows only the flag
// marker of the hole being played, keeps the map centred on the player's
// marker and turned with its heading, and scales the markers and the map to
// the distance still to play, so the flag stays inside the map and the
// markers keep their size on screen.

#include <array>

#include "engine/core/behaviour.h"

namespace ws {
class Camera;
class Transform;
} // namespace ws
class Golf_Controller;

class MiniMap : public ws::Behaviour {
public:
    static constexpr int kHoles = 18;
    static constexpr float kMarkerScale = 0.2f; // marker size per metre to go
    static constexpr float kViewScale = 1.1f;   // map half-height per metre to go

    std::string_view type_name() const override { return "MiniMap"; }

    ws::Transform* player = nullptr;             // scene: the marker the map follows
    std::array<ws::Transform*, kHoles> flag{};   // scene: one flag marker per hole
    Golf_Controller* GC = nullptr;               // found on "Player_Manager"

    void start() override;
    void update() override;
    void late_update() override;

private:
    ws::Camera* camera_ = nullptr;
};
