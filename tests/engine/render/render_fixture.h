#pragma once
// A bare world with input and a render system on the null renderer: what a
// frame would draw, without a window.

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace wstest {

struct RenderWorld {
    ws::World world;
    ws::Input& input;
    ws::RenderSystem& render;

    RenderWorld()
        : input(world.add_system<ws::Input>()),
          render(world.add_system<ws::RenderSystem>(std::make_unique<ws::NullRenderer>())) {
        input.set_screen_size(1280, 720);
        render.set_keep_frames(true); // the tests read what each frame would show
    }

    ws::Camera& camera(const char* name, ws::Vector3 position, ws::Vector3 euler = {}) {
        ws::GameObject& o = world.create_object(name);
        o.transform().set_position(position);
        o.transform().set_euler_angles(euler);
        return o.add_component<ws::Camera>();
    }
    ws::MeshRenderer& shape(const char* name, ws::Primitive p, ws::Vector3 position, ws::Color c = ws::Color::red()) {
        ws::GameObject& o = world.create_object(name);
        o.transform().set_position(position);
        return o.add_component<ws::MeshRenderer>(p, c);
    }
    const ws::RenderFrame& frame() {
        world.step(1.0f / 60.0f);
        return render.last_frame();
    }
};

} // namespace wstest
