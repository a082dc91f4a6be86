#include "src/kit/Crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/figure.h"
#include "src/kit/world_builders.h"

namespace kit {

namespace {

// Team colours and bright tops: a crowd reads as people, not as a wall.
constexpr ws::Color kShirts[] = {
    ws::Color::rgb8(220, 60, 50),  ws::Color::rgb8(240, 190, 40), ws::Color::rgb8(60, 120, 220),
    ws::Color::rgb8(250, 250, 250), ws::Color::rgb8(60, 170, 90),  ws::Color::rgb8(240, 120, 40),
    ws::Color::rgb8(150, 70, 180), ws::Color::rgb8(40, 40, 50),   ws::Color::rgb8(230, 110, 160),
};
constexpr ws::Color kHair[] = {ws::Color::rgb8(40, 30, 24), ws::Color::rgb8(90, 60, 30), ws::Color::rgb8(200, 170, 90),
                               ws::Color::rgb8(20, 20, 22)};

// A seat's own small source: the same crowd on every run, and no draw from
// the game's random source (which replays depend on).
class Seats {
public:
    explicit Seats(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x1000000);
    }
    template <class T, size_t N>
    const T& pick(const T (&list)[N]) { return list[std::min(N - 1, static_cast<size_t>(next() * N))]; }

private:
    uint32_t state_;
};

ws::Color lighter(ws::Color c, float k) { return ws::Color::lerp(c, ws::Color::white(), k); }

} // namespace

Crowd* Crowd::of(const ws::World& world) { return world.find_object_of_type<Crowd>(); }

void Crowd::cheer(const ws::World& world, float strength) {
    world.for_each_object_of_type<Crowd>([strength](Crowd& c) { c.Cheer(strength); });
}

void Crowd::Cheer(float strength) {
    strength_ = std::clamp(strength, 0.2f, 1.5f);
    if (!cheering()) time_ = 0.0f;
    left_ = kCheerSeconds;
    if (voice_ && cheer_clip_ && voice_->is_active_and_enabled()) voice_->play_one_shot(cheer_clip_, kCheerVolume * std::min(1.0f, strength_));
}

void Crowd::rest_all() {
    for (Fan& f : fans_) {
        f.body->set_local_position(f.rest);
        f.shirt->color = f.colour;
    }
}

void Crowd::late_update() {
    if (!cheering()) return;
    // Game time: a paused game's crowd holds still, slow motion slows it.
    const float dt = world().time().delta_time;
    left_ = std::max(0.0f, left_ - dt);
    time_ += dt;
    if (!cheering()) {
        rest_all();
        return;
    }
    // Up at once, dying down over the cheer's last second.
    const float swell = std::min(1.0f, left_) * strength_;
    for (Fan& f : fans_) {
        const float jump = std::fabs(std::sin((time_ * f.beat + f.phase) * ws::kPi));
        f.body->set_local_position(f.rest + ws::Vector3{0.0f, jump * kJumpMetres * swell, 0.0f});
        f.shirt->color = lighter(f.colour, 0.45f * jump * swell);
    }
}

Crowd& add_crowd(ws::World& world, const CrowdLook& look) {
    ws::GameObject& root = world.create_object(Crowd::kObjectName);
    root.transform().set_position(look.centre);
    root.transform().set_euler_angles({0.0f, look.yaw, 0.0f});
    ws::Transform& r = root.transform();
    Crowd& crowd = root.add_component<Crowd>();
    Seats seats(look.seed);
    const int rows = std::max(1, look.rows);
    const int per_row = std::max(1, static_cast<int>(look.width / std::max(0.3f, look.spacing)));
    crowd.fans_.reserve(static_cast<size_t>(rows * per_row));
    for (int row = 0; row < rows; ++row) {
        // Each step of the stands: its top is where that row stands; the
        // stands rise away from the field (-z in their own axes).
        const float top = look.row_rise * static_cast<float>(row + 1);
        const float z = -look.row_depth * (static_cast<float>(row) + 0.5f);
        if (look.steps) {
            build::shape(world, "Step", ws::Primitive::Box, row % 2 == 0 ? look.stand : lighter(look.stand, 0.12f),
                         {0.0f, top * 0.5f, z}, {look.width, top, look.row_depth}, r);
        }
        for (int seat = 0; seat < per_row; ++seat) {
            if (seats.next() > look.fill) continue;
            const float x = (static_cast<float>(seat) + 0.5f) * look.width / static_cast<float>(per_row) -
                            look.width * 0.5f + (seats.next() - 0.5f) * 0.15f;
            const float height = 0.55f + 0.12f * seats.next();
            ws::GameObject& fan = world.create_object("Spectator", &r);
            fan.transform().set_local_position({x, top, z});
            const ws::Color shirt = seats.pick(kShirts);
            ws::GameObject& body = build::shape(world, "Body", ws::Primitive::Box, shirt, {0.0f, height * 0.5f, 0.0f},
                                                {0.42f, height, 0.06f}, fan.transform());
            const ws::Color skin = seats.pick(kSkinTones);
            build::shape(world, "Head", ws::Primitive::Sphere, skin, {0.0f, height + 0.14f, 0.0f},
                         ws::Vector3::one() * 0.26f, fan.transform());
            build::shape(world, "Hair", ws::Primitive::Sphere, seats.pick(kHair), {0.0f, height + 0.2f, -0.03f},
                         {0.27f, 0.17f, 0.25f}, fan.transform());
            Crowd::Fan f;
            f.body = &fan.transform();
            f.shirt = body.get_component<ws::MeshRenderer>();
            f.colour = shirt;
            f.rest = fan.transform().local_position();
            f.beat = 1.6f + 0.9f * seats.next();
            f.phase = seats.next();
            crowd.fans_.push_back(f);
        }
    }
    if (look.voice) {
        ws::AudioSource& voice = root.add_component<ws::AudioSource>();
        crowd.voice_ = &voice;
        crowd.cheer_clip_ = ws::cached_synth_clip(Crowd::kCheerClip);
        if (crowd.cheer_clip_) crowd.cheer_clip_->samples(); // made now, not in the frame of the first cheer
    }
    // The world's list of crowds is made now, not in the frame of the
    // first cheer.
    world.for_each_object_of_type<Crowd>([](Crowd&) {});
    return crowd;
}

} // namespace kit
