/*
 * Stores mono samples, converts them to and from 16-bit and measures them. Every reader goes
 * through made(), which runs a waiting maker once and then returns the stored vector. Both ways of
 * filling a clip pass through the same range check, so the conversions and measurements work on
 * finite values in -1..1.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

void keep_in_range(std::vector<float>& samples) {
    for (float& s : samples) {
        // NaN and infinities become silence, since clamping would let a NaN through.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate > 0 ? sample_rate : kSampleRate) {
    keep_in_range(samples_);
}

// made_ is declared after make_ and so tests the maker already moved in; an empty maker counts as
// made, with no samples.
AudioClip::AudioClip(std::string name, Maker make, int sample_rate)
    : name_(std::move(name)), make_(std::move(make)), made_(!make_),
      sample_rate_(sample_rate > 0 ? sample_rate : kSampleRate) {}

const std::vector<float>& AudioClip::made() const {
    // The acquire load pairs with the release store below: a thread that sees true also sees the
    // finished samples, without taking the once flag.
    if (!made_.load(std::memory_order_acquire)) {
        // Once, also when the background maker and the game ask together.
        std::call_once(made_once_, [this] {
            samples_ = make_();
            keep_in_range(samples_);
            // Frees whatever the maker captured, as it is not called again.
            make_ = nullptr;
            made_.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

bool AudioClip::is_made() const { return made_.load(std::memory_order_acquire); }

std::shared_ptr<AudioClip> AudioClip::from_int16(std::string name, const std::vector<int16_t>& samples,
                                                 int sample_rate) {
    std::vector<float> f(samples.size());
    // -32768 maps to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(name), std::move(f), sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds) {
    // Half a second gives 22050 frames; zero or negative lengths give an empty clip.
    const size_t frames = seconds > 0.0f ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : 0;
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(frames, 0.0f));
}

float AudioClip::length() const { return static_cast<float>(made().size()) / static_cast<float>(sample_rate_); }

std::vector<int16_t> AudioClip::to_int16() const {
    const std::vector<float>& samples = made();
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Full scale is 32767 here, so 1 becomes 32767 and -1 becomes -32767.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * 32767.0f, -32768.0f, 32767.0f)));
    }
    return out;
}

float AudioClip::peak() const {
    const std::vector<float>& samples = made();
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    const std::vector<float>& samples = made();
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

} // namespace ws
