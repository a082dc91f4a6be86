/*
 * Fills a world with a few fixed objects: a tagged camera six units back from a red box at the
 * origin, and a canvas with a title text. The title is created with the canvas's transform as its
 * parent, so it belongs to the canvas and not to the root.
 */
#include "src/shell/engine_demo_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace scenes {

void build_engine_demo(ws::World& world) {
    ws::GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 1.5f, -6});
    camera.add_component<ws::Camera>();

    ws::GameObject& cube = world.create_object("Red Cube");
    cube.transform().set_position({0, 0.5f, 0});
    cube.add_component<ws::MeshRenderer>(ws::Primitive::Box, ws::Color::red());

    ws::GameObject& canvas = world.create_object("Canvas");
    canvas.add_component<ws::Canvas>();
    ws::GameObject& title = world.create_object("Title", &canvas.transform());
    ws::Text& text = title.add_component<ws::Text>();
    text.text = "Wristsports";
    text.font_size = 48;
    text.color = ws::Color::white();
}

} // namespace scenes
