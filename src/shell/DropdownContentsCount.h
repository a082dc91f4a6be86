#pragma once
// DropdownContentsCount: sizes a list to hold itemCount entries of the
// height of `item`, when the scene starts.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class DropdownContentsCount : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "DropdownContentsCount"; }

    ws::GameObject* item = nullptr;
    int itemCount = 0;
    ws::Vector2 rectSize;

    void start() override;
};
