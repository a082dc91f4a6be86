#pragma once
// Tennis_Ball: one ball per shot. The controller plans the shot and spawns
// the ball; the ball flies the planned arc (scripted, not simulated),
// bounces on entering the court volume, reports where the players may hit
// it, accepts racket contacts (which end it and let the controller plan the
// return) and, if nobody returns it, decides the point 4.5 s after it was
// spawned.
//
// Flight: progress BallPos grows by Mp per second along the ground line
// from StartPos towards EndPos1, the arc angle BallAng by Ma degrees per
// second, and the height is StartPos.y + sin(BallAng) x Mh x 0.65. A bounce
// divides Mh by 3, multiplies Ma by 1.5 and Mp by 0.5 and restarts the arc.
//
// The object carries an audio source, a trail renderer, a trigger collider
// and the tag "Ball". Zones it reacts to, by tag: "Area", "SwingZone",
// "Enemy_Area", "Cort", "Coin", and the rackets "PRacket", "Em_Racket".

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_pool.h"
#include "src/sports/tennis/TennisScene.h"

namespace ws {
class AudioClip;
class AudioSource;
class TrailRenderer;
} // namespace ws
class Tennis_Controller;
class Tennis_Player;
class Tennis_Enemy;

class Tennis_Ball : public ws::Behaviour, public ws::Poolable {
public:
    static constexpr float kFlightSeconds = 4.5f;
    static constexpr float kTrailDelay = 0.1f;
    static constexpr float kPlayerHitGuard = 0.2f; // no racket contact this long after a player's hit
    static constexpr float kBaseline = -scenes::TennisLayout::kHalfLength; // behind it the player lost the point

    Tennis_Ball();
    std::string_view type_name() const override { return "Tennis_Ball"; }

    float StopTime = 0.0f;  // the flight ends: spawn time + 4.5 s
    float TrailTime = 0.0f; // the trail shows from: spawn time + 0.1 s
    float Mx = 0.0f, My = 0.0f, Mz = 0.0f; // offset from the shot's StartPos
    float BallPos = 0.0f;   // progress: 0 at the start, 1 at the first landing point
    float BallAng = 0.0f;   // arc angle in degrees, 0 at the start and after each bounce
    float DistBx = 0.0f, DistBz = 0.0f; // EndPos1 - StartPos in x and z
    bool Btiming = false;   // the swing distance Dh was measured for this ball
    float HitTime = 0.0f;   // never read (the controller's is used)
    float Force = 10.0f;    // no effect
    Tennis_Controller* TC = nullptr;
    Tennis_Player* TP = nullptr;
    Tennis_Enemy* TE = nullptr;
    std::string Target; // scene: template of the target markers
    ws::GameObject* Marker1 = nullptr; // never read
    ws::GameObject* Marker2 = nullptr; // never read
    std::shared_ptr<const ws::AudioClip> Tennis_BallBounce;
    std::shared_ptr<const ws::AudioClip> Tennis_Hit01;
    std::shared_ptr<const ws::AudioClip> Wow; // never played
    ws::AudioSource* Naudio = nullptr;

    // Initialisation, each time the pool spawns the ball.
    void on_spawn() override;
    void update() override;
    void on_trigger_enter(ws::Collider& other) override;
    void on_trigger_stay(ws::Collider& other) override;
    void on_trigger_exit(ws::Collider& other) override;

private:
    void Bounce();
    void RacketContact(bool player_racket);
    void DecidePoint();
    void PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip);
    void Recycle();
    float now() const;

    ws::TrailRenderer* trail_ = nullptr;
    bool in_play_ = false; // between spawn and recycle
};
