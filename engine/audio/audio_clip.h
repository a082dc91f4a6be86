#pragma once
// AudioClip: a named sound, mono, 44100 samples a second, held as floats in
// -1..1. Clips are shared and never change once made. A clip may be given
// the function that makes its samples instead of the samples: they are made
// the first time anything asks about them (its length, its samples), so a
// scene can hold a clip it plays only later without paying for it now.

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ws {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sample_rate = kSampleRate);
    // Samples made on first use.
    AudioClip(std::string name, Maker make, int sample_rate = kSampleRate);

    static std::shared_ptr<AudioClip> from_int16(std::string name, const std::vector<int16_t>& samples,
                                                 int sample_rate = kSampleRate);
    // A clip of silence, for scenes that only need a clip's length.
    static std::shared_ptr<AudioClip> silence(std::string name, float seconds);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return 1; }
    size_t frame_count() const { return made().size(); }
    // Seconds.
    float length() const;
    const std::vector<float>& samples() const { return made(); }
    // Whether the samples exist yet (a clip given a maker and not asked).
    bool is_made() const;
    // The samples as 16-bit integers, as audio devices take them.
    std::vector<int16_t> to_int16() const;

    float peak() const;
    float rms() const;

private:
    const std::vector<float>& made() const;

    std::string name_;
    mutable std::vector<float> samples_;
    mutable Maker make_;
    mutable std::once_flag made_once_;
    mutable std::atomic<bool> made_{true}; // false while a maker waits
    int sample_rate_;
};

} // namespace ws
