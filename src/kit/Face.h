#pragma once
// Face: the kit figure's eyes, brows and mouth, and the expression they
// show. A sport tells the moment (set(Expression::Hit) as its player
// strikes, Win or Lose at the end); a passing expression goes back to the
// ready look after its hold. The eyes blink now and then on game time (a
// paused game holds still), each face on its own beat.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Transform;
}

namespace kit {

enum class Expression { Ready, Hit, Miss, Win, Lose };

class Face : public ws::Behaviour {
public:
    static constexpr float kBlinkEvery = 3.7f;   // seconds between blinks
    static constexpr float kBlinkSeconds = 0.12f;
    static constexpr float kDefaultHold = 1.2f;  // a Hit or Miss look lasts this long

    std::string_view type_name() const override { return "Face"; }

    // The parts (set by the figure's builder).
    std::array<ws::Transform*, 2> eyes{};  // left, right
    std::array<ws::Transform*, 2> brows{}; // left, right
    ws::Transform* mouth = nullptr;        // the middle of the mouth
    std::array<ws::Transform*, 2> corners{}; // left, right corner of the mouth
    float scale = 1.0f;                    // the figure's height over 1.8 m
    float blink_phase = 0.0f;              // seconds into the blink cycle at the start

    // Shows `e`; Hit and Miss (and any look given a hold) return to Ready
    // after `hold` seconds of game time, Win and Lose stay.
    void set(Expression e, float hold = -1.0f);
    Expression expression() const { return expression_; }

    void start() override;
    void update() override;

private:
    void apply();
    Expression expression_ = Expression::Ready;
    float until_ = -1.0f; // game time when a passing look ends
    float eye_height_ = 1.0f;
};

} // namespace kit
