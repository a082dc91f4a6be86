#pragma once
// A bare world with a physics world, shape builders and a component that
// records every trigger and contact event its object hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace wstest {

// One fixed step per frame.
constexpr float kStep = 0.02f;

struct Recorder : ws::Component {
    std::string_view type_name() const override { return "Recorder"; }

    std::vector<std::string> events;
    std::vector<ws::Collision> collisions;
    // Runs after an event is recorded ("enter", "stay", "exit", "collide").
    std::function<void(Recorder&, const std::string& kind)> react;
    // Also records here: outlives the recorder when its object is destroyed.
    std::vector<std::string>* sink = nullptr;

    void on_trigger_enter(ws::Collider& other) override { note("enter", other); }
    void on_trigger_stay(ws::Collider& other) override { note("stay", other); }
    void on_trigger_exit(ws::Collider& other) override { note("exit", other); }
    void on_collision_enter(const ws::Collision& c) override {
        collisions.push_back(c);
        note("collide", *c.collider);
    }

    // The first contact with the object of that name, or nullptr.
    const ws::Collision* collision_with(const std::string& name) const {
        for (const ws::Collision& c : collisions) {
            if (c.game_object().name() == name) return &c;
        }
        return nullptr;
    }
    size_t count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
    void clear() {
        events.clear();
        collisions.clear();
    }

private:
    void note(const std::string& kind, ws::Collider& other) {
        events.push_back(kind + " " + other.game_object().name());
        if (sink) sink->push_back(events.back());
        if (react) react(*this, kind);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    ws::World world;
    ws::PhysicsWorld& physics = world.add_system<ws::PhysicsWorld>();

    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }

    ws::GameObject& object(const std::string& name, ws::Vector3 position) {
        ws::GameObject& o = world.create_object(name);
        o.transform().set_position(position);
        return o;
    }
    ws::GameObject& box(const std::string& name, ws::Vector3 position, ws::Vector3 size, bool trigger = false) {
        ws::GameObject& o = object(name, position);
        auto& c = o.add_component<ws::BoxCollider>();
        c.set_size(size);
        c.set_is_trigger(trigger);
        return o;
    }
    ws::GameObject& sphere(const std::string& name, ws::Vector3 position, float radius) {
        ws::GameObject& o = object(name, position);
        o.add_component<ws::SphereCollider>().set_radius(radius);
        return o;
    }
    // A 20 m floor whose top is at y = 0.
    ws::GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    ws::Rigidbody& body(ws::GameObject& o, float mass = 1.0f) {
        auto& rb = o.add_component<ws::Rigidbody>();
        rb.set_mass(mass);
        return rb;
    }
    Recorder& recorder(ws::GameObject& o) { return o.add_component<Recorder>(); }
};

// Angle in degrees between an object's up axis and the world's.
inline float tilt_degrees(const ws::GameObject& o) { return ws::Vector3::angle(o.transform().up(), ws::Vector3::up()); }

} // namespace wstest
