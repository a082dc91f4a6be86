#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace ws {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate > 0 ? sample_rate : kSampleRate) {
    for (float& s : samples_) {
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}

std::shared_ptr<AudioClip> AudioClip::from_int16(std::string name, const std::vector<int16_t>& samples,
                                                 int sample_rate) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(name), std::move(f), sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds) {
    const size_t frames = seconds > 0.0f ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : 0;
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(frames, 0.0f));
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sample_rate_); }

std::vector<int16_t> AudioClip::to_int16() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i] * 32767.0f, -32768.0f, 32767.0f)));
    }
    return out;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

} // namespace ws
