#pragma once
// AudioClip: a named sound, mono, 44100 samples a second, held as floats in
// -1..1. Clips are shared and never change once made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sample_rate = kSampleRate);

    static std::shared_ptr<AudioClip> from_int16(std::string name, const std::vector<int16_t>& samples,
                                                 int sample_rate = kSampleRate);
    // A clip of silence, for scenes that only need a clip's length.
    static std::shared_ptr<AudioClip> silence(std::string name, float seconds);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return 1; }
    size_t frame_count() const { return samples_.size(); }
    // Seconds.
    float length() const;
    const std::vector<float>& samples() const { return samples_; }
    // The samples as 16-bit integers, as audio devices take them.
    std::vector<int16_t> to_int16() const;

    float peak() const;
    float rms() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sample_rate_;
};

} // namespace ws
