#pragma once
// A bare world with the input, canvas, event and 2D trigger systems, and a
// canvas laid out for 800 x 600 on an 800 x 600 screen, for the interface
// tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace wstest {

// Writes every pointer notification it gets as "enter NAME" etc.
class PointerLog : public ws::Component, public ws::PointerHandler {
public:
    explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
    std::string_view type_name() const override { return "PointerLog"; }
    void on_pointer_enter(const ws::PointerEvent&) override { add("enter"); }
    void on_pointer_exit(const ws::PointerEvent&) override { add("exit"); }
    void on_pointer_down(const ws::PointerEvent&) override { add("down"); }
    void on_pointer_up(const ws::PointerEvent&) override { add("up"); }
    void on_pointer_click(const ws::PointerEvent&) override { add("click"); }

private:
    void add(const char* what) {
        log_->push_back(std::string(what) + " " + game_object().name() + " @" +
                        std::to_string(world().time().frame_count));
    }
    std::vector<std::string>* log_;
};

class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        input = &world.add_system<ws::Input>();
        input->set_screen_size(800, 600);
        canvas_system = &world.add_system<ws::CanvasSystem>();
        events = &world.add_system<ws::EventSystem>();
        triggers = &world.add_system<ws::Trigger2DSystem>();
        canvas_object = &world.create_object("Canvas");
        canvas = &canvas_object->add_component<ws::Canvas>();
        scaler = &canvas_object->add_component<ws::CanvasScaler>();
        scaler->reference_resolution = {800, 600};
    }

    // A rectangle of `size` centred at `centre` (canvas units from the
    // parent's centre), with an image so the pointer can hit it.
    ws::GameObject& box(const std::string& name, ws::Vector2 centre, ws::Vector2 size,
                        ws::GameObject* parent = nullptr) {
        ws::GameObject& o = world.create_object(name, &(parent ? parent : canvas_object)->transform());
        ws::RectTransform& rt = o.add_component<ws::RectTransform>();
        rt.set_size_delta(size);
        rt.set_anchored_position(centre);
        o.add_component<ws::Image>();
        return o;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
    }

    ws::World world;
    ws::Input* input = nullptr;
    ws::CanvasSystem* canvas_system = nullptr;
    ws::EventSystem* events = nullptr;
    ws::Trigger2DSystem* triggers = nullptr;
    ws::GameObject* canvas_object = nullptr;
    ws::Canvas* canvas = nullptr;
    ws::CanvasScaler* scaler = nullptr;
    std::vector<std::string> log;
};

} // namespace wstest
