/*
 * Sums the playing voices into one mono block at a time, limits that sum and writes it to both
 * stereo sides. start fills a slot, mix advances it, and a voice that ends or is stopped is only
 * marked done. Its slot and clip stay held until release_finished, so that call has to come before
 * start can reuse the slot. Voice positions and the limiter's gain carry over between calls, so
 * output may be requested in pieces of any length.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace ws {

AudioBus clip_bus(std::string_view clip_name) {
    if (clip_name.starts_with("Music")) return AudioBus::Music;
    if (clip_name.starts_with("Ambience")) return AudioBus::Ambience;
    return AudioBus::Effects;
}

Mixer::Mixer(int device_rate) : device_rate_(device_rate > 0 ? device_rate : AudioClip::kSampleRate) {
    // After kReleaseSeconds the gain's distance from 1 has shrunk to 1/e, about 37%. At 44100 Hz
    // that is 11025 frames and a share of about 0.00009 a frame.
    release_ = 1.0f - std::exp(-1.0f / (static_cast<float>(device_rate_) * kReleaseSeconds));
}

Mixer::Voice* Mixer::find(VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id && id != 0) return &v;
    }
    return nullptr;
}

bool Mixer::start(const VoiceStart& start) {
    // An empty clip is refused because mix wraps a looping position by the frame count, which must
    // not be zero.
    if (!start.clip || start.clip->frame_count() == 0) return false;
    // An id that still holds a slot restarts in it from the beginning, even when every other slot
    // is taken.
    Voice* slot = find(start.id);
    if (!slot) {
        const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
        if (free == voices_.end()) return false;
        slot = &*free;
    }
    Voice& v = *slot;
    v.id = start.id;
    v.clip = start.clip;
    v.samples = start.clip->samples().data();
    v.count = start.clip->frame_count();
    v.position = 0.0;
    const double pitch = std::isfinite(start.pitch) && start.pitch > 0.0f ? start.pitch : 1.0;
    // A 22050 Hz clip at pitch 1.5 on a 44100 Hz device advances 0.75 clip samples per output
    // frame.
    v.step = pitch * start.clip->sample_rate() / device_rate_;
    v.volume = start.volume;
    v.variation = std::isfinite(start.variation) ? std::max(0.0f, start.variation) : 1.0f;
    v.bus = clip_bus(start.clip->name());
    v.loop = start.loop;
    v.paused = false;
    v.done = false;
    return true;
}

void Mixer::stop(VoiceId id) {
    if (Voice* v = find(id)) v->done = true;
}

void Mixer::set_volume(VoiceId id, float volume) {
    if (Voice* v = find(id)) v->volume = volume;
}

void Mixer::set_loop(VoiceId id, bool loop) {
    if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::set_paused(VoiceId id, bool paused) {
    if (Voice* v = find(id)) v->paused = paused;
}

int Mixer::sounding() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0 && !v.done; }));
}

void Mixer::release_finished() {
    for (Voice& v : voices_) {
        if (v.id != 0 && v.done) v = Voice{};
    }
}

void Mixer::mix(float* out, size_t frames) {
    const float master = std::isfinite(master_) ? std::clamp(master_, 0.0f, 1.0f) : 0.0f;
    for (size_t begin = 0; begin < frames; begin += kBlock) {
        const size_t n = std::min(kBlock, frames - begin);
        std::fill_n(scratch_.begin(), n, 0.0f);
        for (Voice& v : voices_) {
            if (v.id == 0 || v.done || v.paused) continue;
            const float gain = std::clamp(v.volume, 0.0f, 1.0f) * v.variation * bus_gains_[static_cast<size_t>(v.bus)];
            for (size_t i = 0; i < n; ++i) {
                if (v.position >= static_cast<double>(v.count)) {
                    if (!v.loop) {
                        v.done = true;
                        break;
                    }
                    // The remainder keeps the fractional overshoot, so the loop stays in time:
                    // with 100 samples, 100.5 becomes 0.5. It also copes with a step longer than
                    // the clip.
                    v.position = std::fmod(v.position, static_cast<double>(v.count));
                }
                // Linear between neighbours: pitch and device rate rarely land on a sample.
                const size_t at = static_cast<size_t>(v.position);
                const float frac = static_cast<float>(v.position - static_cast<double>(at));
                const float a = v.samples[at];
                // The last sample blends into the first when looping, otherwise into silence.
                const float b = at + 1 < v.count ? v.samples[at + 1] : (v.loop ? v.samples[0] : 0.0f);
                scratch_[i] += (a + (b - a) * frac) * gain;
                v.position += v.step;
            }
        }
        // The clips are mono and heard from the middle: both sides alike.
        float* o = out + begin * 2;
        for (size_t i = 0; i < n; ++i) {
            // A NaN or infinite sum becomes silence for this frame, before it can reach gain_ and
            // spoil the frames after it.
            const float x = std::isfinite(scratch_[i]) ? scratch_[i] * master : 0.0f;
            gain_ += (1.0f - gain_) * release_;
            const float peak = std::fabs(x);
            // The gain drops at once but recovers slowly: a peak of 1.78 at gain 1 sets it to 0.5,
            // giving 0.89. Recovery comes before this test, so the raised gain is checked too.
            if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
            const float y = std::clamp(x * gain_, -kCeiling, kCeiling);
            o[2 * i] = y;
            o[2 * i + 1] = y;
        }
    }
}

void Mixer::mix_int16(int16_t* out, size_t frames) {
    std::array<float, kBlock * 2> block{};
    for (size_t begin = 0; begin < frames; begin += kBlock) {
        const size_t n = std::min(kBlock, frames - begin);
        mix(block.data(), n);
        // The ceiling keeps this in range: 0.89 becomes 29163, below the 16-bit limit of 32767.
        for (size_t i = 0; i < n * 2; ++i) out[begin * 2 + i] = static_cast<int16_t>(std::lround(block[i] * 32767.0f));
    }
}

} // namespace ws
