#pragma once
// Load_Image: the options screen's help picture. Every frame it shows the
// watch picture (imageToLoad[1]) under watch control, else the touch
// picture (imageToLoad[0]); the paths name sprites in the resources.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace ws {
class Image;
}

class Load_Image : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Load_Image"; }

    ws::Image* Pannel = nullptr;
    std::vector<std::string> imageToLoad;

    void update() override;
};
