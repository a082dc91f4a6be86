#include "src/shell/Load_Image.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "src/shell/ControlMode.h"

void Load_Image::update() {
    const size_t index = ControlMode::WatchC ? 1 : 0;
    if (!Pannel || index >= imageToLoad.size()) return;
    // A missing picture leaves the panel empty, as an unloadable resource would.
    Pannel->set_sprite(world().resources().get<ws::Sprite>(imageToLoad[index]));
}
