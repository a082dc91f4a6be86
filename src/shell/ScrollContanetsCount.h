#pragma once
// ScrollContanetsCount: sizes a scroll view's content, a grid of
// contentsCount cells, along the direction the view scrolls, when the scene
// starts. A horizontal content also moves to x = 1000, a vertical one to
// y = 0.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class ScrollContanetsCount : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ScrollContanetsCount"; }

    ws::GameObject* ScrollView = nullptr;
    int contentsCount = 0;
    ws::Vector2 contentsSize;
    ws::Vector3 contentsPos;

    void start() override;
};
