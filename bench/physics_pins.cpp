// Cost of physics steps while a ball strikes a rack of ten pins, and of a
// settled rack at rest. Later changes to the physics world compare here.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kStep = 0.02f;

// A lane, ten pins of a flat base and a rounded body 0.3 m apart, a 6 kg
// ball rolled at 8 m/s, and the pin setter's trigger volume behind the deck.
std::unique_ptr<ws::World> make_rack() {
    auto world = std::make_unique<ws::World>();
    world->add_system<ws::PhysicsWorld>();
    ws::GameObject& lane = world->create_object("Lane");
    lane.transform().set_position({0, -0.1f, 5});
    lane.add_component<ws::BoxCollider>().set_size({1.1f, 0.2f, 20});
    ws::GameObject& pit = world->create_object("PinSetter");
    pit.transform().set_position({0, 0.3f, 2.0f});
    auto& volume = pit.add_component<ws::BoxCollider>();
    volume.set_size({1.4f, 0.6f, 0.6f});
    volume.set_is_trigger(true);
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            ws::GameObject& pin = world->create_object("Pin" + std::to_string(++n));
            pin.transform().set_position({(i - row * 0.5f) * 0.3048f, 0, row * 0.264f});
            auto& base = pin.add_component<ws::BoxCollider>();
            base.set_size({0.07f, 0.06f, 0.07f});
            base.set_center({0, 0.03f, 0});
            auto& body = pin.add_component<ws::CapsuleCollider>();
            body.set_radius(0.06f);
            body.set_height(0.34f);
            body.set_center({0, 0.21f, 0});
            pin.add_component<ws::Rigidbody>().set_mass(1.5f);
        }
    }
    ws::GameObject& ball = world->create_object("Ball");
    ball.transform().set_position({0.06f, 0.11f, -4});
    ball.add_component<ws::SphereCollider>().set_radius(0.11f);
    auto& rb = ball.add_component<ws::Rigidbody>();
    rb.set_mass(6);
    rb.set_velocity({0, 0, 8});
    return world;
}

// The two seconds from release through the strike: 100 steps per iteration.
void BM_PinStrike(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = make_rack();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) world->step(kStep);
        benchmark::DoNotOptimize(world->find("Pin1")->transform().position());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PinStrike)->Unit(benchmark::kMillisecond);

// One step of a rack that has come to rest (bodies asleep).
void BM_SettledRackStep(benchmark::State& state) {
    auto world = make_rack();
    for (int i = 0; i < 500; ++i) world->step(kStep);
    for (auto _ : state) {
        world->step(kStep);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettledRackStep)->Unit(benchmark::kMicrosecond);

} // namespace
