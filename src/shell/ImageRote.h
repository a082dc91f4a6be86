#pragma once
// ImageRote: a map marker that turns with the player's heading, after all
// frame updates.

#include "engine/core/behaviour.h"

class ImageRote : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ImageRote"; }

    ws::Transform* player = nullptr;

    void late_update() override;
};
