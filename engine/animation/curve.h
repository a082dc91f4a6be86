#pragma once
// Curve: a float track over time made of keyframes joined by straight lines.
// Clips and animator states carry curves for the values the renderer reads
// (a panel's alpha, a bar's height, a limb's angle).

#include <initializer_list>
#include <vector>

namespace ws {

struct Keyframe {
    float time = 0.0f; // seconds
    float value = 0.0f;
};

class Curve {
public:
    Curve() = default;
    // A constant: lets scene data write `state.pose["alpha"] = 1.0f`.
    Curve(float constant) : keys_{{0.0f, constant}} {}
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::vector<Keyframe> keys);

    static Curve linear(float start_time, float start_value, float end_time, float end_value) {
        return Curve{{start_time, start_value}, {end_time, end_value}};
    }

    // Keeps the keys sorted by time; a key at an existing time replaces it.
    void add_key(float time, float value);

    // Linear between keys, held flat before the first and after the last
    // key; 0 for a curve without keys.
    float evaluate(float time) const;

    bool empty() const { return keys_.empty(); }
    float end_time() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    void sort_keys();

    std::vector<Keyframe> keys_;
};

} // namespace ws
