#pragma once
// Crowd: stands beside a court, a ring or a field, filled with simple
// spectators (a flat body in a bright shirt and a head, one billboard each)
// who cheer on a call: they jump on their own beats, their shirts flash
// lighter, and the crowd's cheer is heard. Built once at scene load; a
// cheer moves what was built and takes no heap.
//
//   kit::add_crowd(world, {.centre = {0, 0, 14}, .yaw = 180, .width = 24});   // in the builder
//   kit::Crowd::cheer(world());                                                // a point won

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class AudioClip;
class AudioSource;
class MeshRenderer;
class Transform;
class World;
} // namespace ws

namespace kit {

struct CrowdLook {
    ws::Vector3 centre;      // the middle of the stands' front edge, on the ground
    float yaw = 0.0f;        // degrees about y: the stands face their +z turned by this (the field)
    float width = 20.0f;     // metres along the front
    int rows = 4;
    float spacing = 0.75f;   // metres between neighbours in a row
    float row_depth = 0.9f;  // metres each row steps back
    float row_rise = 0.45f;  // and up
    ws::Color stand = ws::Color::rgb8(112, 118, 134);
    float fill = 0.85f;      // share of the seats taken
    uint32_t seed = 1;       // which seats, shirts and beats (not the game's random source)
    bool steps = true;       // false: the venue built its own stands, the crowd only sits on them
    bool voice = true;       // false: the sport plays its own cheer, the crowd only moves
};

class Crowd : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "Crowd";
    static constexpr const char* kCheerClip = "Cheer";
    static constexpr float kCheerSeconds = 2.0f; // as long as the cheer is heard
    static constexpr float kJumpMetres = 0.28f;
    static constexpr float kCheerVolume = 0.8f;

    std::string_view type_name() const override { return "Crowd"; }

    // The scene's first crowd, or null.
    static Crowd* of(const ws::World& world);
    // Every crowd of the scene cheers (nothing where there is none).
    static void cheer(const ws::World& world, float strength = 1.0f);

    void Cheer(float strength = 1.0f);
    bool cheering() const { return left_ > 0.0f; }
    size_t spectators() const { return fans_.size(); }

    void late_update() override;

private:
    friend Crowd& add_crowd(ws::World& world, const CrowdLook& look);
    struct Fan {
        ws::Transform* body = nullptr;
        ws::MeshRenderer* shirt = nullptr;
        ws::Color colour;
        ws::Vector3 rest;
        float beat = 0.0f;  // jumps a second
        float phase = 0.0f; // where in its beat it starts
    };
    void rest_all();

    std::vector<Fan> fans_;
    std::shared_ptr<const ws::AudioClip> cheer_clip_;
    ws::AudioSource* voice_ = nullptr;
    float left_ = 0.0f;
    float strength_ = 1.0f;
    float time_ = 0.0f;
};

// Builds the stands and their spectators as one object "Crowd".
Crowd& add_crowd(ws::World& world, const CrowdLook& look);

} // namespace kit
