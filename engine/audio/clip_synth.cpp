/*
 * Builds short audio clips from arithmetic alone and hands them out by name. A recipe function
 * layers pitched tones and filtered noise into a Buffer, then ends with finish or finish_loop,
 * which evens out the level and turns the samples into an AudioClip. The recipe table maps names
 * to these functions. synth_clip wraps an entry in a clip that runs its recipe only when samples
 * are needed, and cached_synth_clip keeps one such clip per name behind a mutex. Registration puts
 * those shared clips into Resources, while a detached low-priority thread can work through the
 * same cache and make the samples ahead of use.
 */
#include "engine/audio/clip_synth.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace ws {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;
constexpr float kEdgeFade = 0.004f; // seconds faded at both ends of every note: no clicks

enum class Wave { Sine, Triangle, Square, Saw };

// A small xorshift source: the same noise on every machine and run.
class Noise {
public:
    // Zero is a fixed point of xorshift: shifting and xoring it gives zero forever. A zero seed is
    // therefore swapped for a nonzero constant.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // The state covers 1 to 2^32 - 1, so dividing by 2^31 and subtracting 1 gives -1 to 1.
    // Rounding to float can make either end exact, so uniform() can return exactly 1.0, and code
    // that turns a draw into a count or index has to allow for that.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // 0..1
    float uniform() { return 0.5f * (next() + 1.0f); }

private:
    uint32_t state_;
};

// Equal temperament: twelve semitones double the frequency, and note 69 is 440 Hz. Note 81 gives
// 440 * 2^(12/12) = 880 Hz. Fractional notes work too.
float midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Takes the phase in cycles, not radians, and keeps only its fractional part, so 3.25 reads the
// same point as 0.25. The triangle starts at its top (p = 0 gives 4 * 0.5 - 1 = 1), passes 0 at p
// = 0.25 and reaches -1 at p = 0.5. The square stops at 0.6 because at full height it would sound
// much louder than a sine of the same amplitude.
float wave_at(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
    case Wave::Saw: return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

// Attack, then an exponential decay with time constant `decay` (0: hold),
// with short fades at both ends.
float envelope(float t, float duration, float attack, float decay) {
    // Also covers a duration of zero or less, so the divisions by `edge` below never see zero.
    if (t < 0.0f || t >= duration) return 0.0f;
    float e = attack > 0.0f && t < attack ? t / attack : 1.0f;
    // The decay counts from the end of the attack. With no attack and a decay of 0.012, the level
    // at t = 0.012 is exp(-1), about 0.37.
    if (decay > 0.0f) e *= std::exp(-std::max(0.0f, t - attack) / decay);
    // Half the duration at most, so the two fades of a very short note meet in the middle and
    // don't overlap.
    const float edge = std::min(kEdgeFade, duration * 0.5f);
    // An attack already rises from zero, so the extra fade-in is only for notes without one.
    if (t < edge && attack <= 0.0f) e *= t / edge;
    if (duration - t < edge) e *= (duration - t) / edge;
    return e;
}

// One pitched note. Times are in seconds and frequencies in Hz. Recipes fill it with designated
// initialisers, which must follow the order of the fields here, so moving a field breaks the
// recipes that name it.
struct Tone {
    float start = 0.0f;
    float duration = 0.1f;
    float freq = 440.0f;
    float freq_end = 0.0f; // 0: no sweep (exponential sweep otherwise)
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.0f;
    float decay = 0.0f;
    float vibrato_hz = 0.0f;
    float vibrato_depth = 0.0f; // fraction of the frequency
};

// One stretch of filtered noise, in the same units as Tone and bound by the same field order. The
// tremolo only lowers the level, between 1 - tremolo_depth and 1: a depth of 0.35 swings it
// between 0.65 and 1.
struct Burst {
    float start = 0.0f;
    float duration = 0.1f;
    float amp = 0.5f;
    float attack = 0.0f;
    float decay = 0.0f;
    float lowpass = 8000.0f;     // Hz at the start
    float lowpass_end = 0.0f;    // 0: fixed
    float highpass = 0.0f;       // Hz, 0: none
    float tremolo_hz = 0.0f;     // slow swells of a crowd or a roll
    float tremolo_depth = 0.0f;
};

// Smoothing factor of a one-pole low-pass: each sample moves the filter this fraction of the way
// to its input. At 44100 Hz a cutoff of 900 gives 1 - exp(-0.128), about 0.12. The clamp keeps the
// factor above 0 and below 1, so the filter neither freezes nor overshoots.
float one_pole(float cutoff) { return 1.0f - std::exp(-kTwoPi * std::clamp(cutoff, 10.0f, 20000.0f) / kRate); }

// The mixing surface of one clip. tone and burst add to what is already there and return the
// buffer for chaining. The sums may pass 1.0 on the way, since the closing finish or finish_loop
// rescales them. That call moves the samples out, so it must be the last use of the buffer.
class Buffer {
public:
    explicit Buffer(float seconds, uint32_t seed = 1)
        : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), noise_(seed) {}

    // Adds a note, dropping whatever would run past the end of the buffer. The phase is summed
    // sample by sample instead of computed as frequency times time, so a sweep or vibrato bends
    // the pitch without a jump in the waveform. It is a double so that the small steps don't lose
    // precision over a long note.
    Buffer& tone(const Tone& t) {
        double phase = 0.0;
        const size_t first = index(t.start);
        const size_t count = static_cast<size_t>(t.duration * kRate);
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const float time = static_cast<float>(i) / kRate;
            float f = t.freq;
            // Equal times cover equal musical intervals: a sweep from 1100 to 1600 Hz passes their
            // geometric mean, about 1327 Hz, halfway through, not 1350.
            if (t.freq_end > 0.0f) f = t.freq * std::pow(t.freq_end / t.freq, time / t.duration);
            if (t.vibrato_hz > 0.0f) f *= 1.0f + t.vibrato_depth * std::sin(kTwoPi * t.vibrato_hz * time);
            phase += f / kRate;
            samples_[first + i] += t.amp * envelope(time, t.duration, t.attack, t.decay) *
                                   wave_at(t.wave, static_cast<float>(phase));
        }
        return *this;
    }

    // Adds filtered noise. The filters start from rest in each burst, but noise_ runs on from one
    // burst to the next, so adding, lengthening or reordering bursts changes the noise in all
    // later ones of the same buffer.
    Buffer& burst(const Burst& b) {
        float low = 0.0f, high_low = 0.0f;
        const size_t first = index(b.start);
        const size_t count = static_cast<size_t>(b.duration * kRate);
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const float time = static_cast<float>(i) / kRate;
            float cutoff = b.lowpass;
            if (b.lowpass_end > 0.0f) cutoff = b.lowpass * std::pow(b.lowpass_end / b.lowpass, time / b.duration);
            // The low-pass moves towards fresh noise by the factor for this sample's cutoff, which
            // is why the cutoff can sweep during the burst.
            low += one_pole(cutoff) * (noise_.next() - low);
            float s = low;
            if (b.highpass > 0.0f) {
                // The high-pass is the low-passed signal minus a still slower average of it, which
                // leaves the band between the two cutoffs.
                high_low += one_pole(b.highpass) * (low - high_low);
                s = low - high_low;
            }
            float e = envelope(time, b.duration, b.attack, b.decay);
            if (b.tremolo_hz > 0.0f) {
                e *= 1.0f - b.tremolo_depth * 0.5f * (1.0f + std::sin(kTwoPi * b.tremolo_hz * time));
            }
            samples_[first + i] += b.amp * e * s;
        }
        return *this;
    }

    Noise& noise() { return noise_; }
    float length() const { return static_cast<float>(samples_.size()) / kRate; }

    // Scales to a common loudness so no clip stands out or clips.
    std::shared_ptr<AudioClip> finish(const std::string& name, float peak = 0.8f) {
        // Whatever runs past the end is cut with a fade, never a click.
        const size_t edge = std::min(samples_.size() / 2, static_cast<size_t>(kEdgeFade * kRate));
        // The first and last samples are multiplied by 0, so the clip starts and ends at silence.
        // At 44100 Hz the fade takes 176 samples. A buffer too short for any fade skips the loop.
        for (size_t i = 0; i < edge; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(edge);
            samples_[i] *= k;
            samples_[samples_.size() - 1 - i] *= k;
        }
        return scaled_to(name, peak);
    }

    // A loop with no seam: the last `fold` seconds are faded over the first
    // ones and cut off, so the end runs on into the start.
    std::shared_ptr<AudioClip> finish_loop(const std::string& name, float fold, float peak) {
        // The fold is limited to half the buffer, so the faded head and the removed tail never
        // overlap. A 6.5 s buffer with a fold of 0.5 s keeps 6.0 s.
        const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(fold * kRate));
        const size_t keep = samples_.size() - n;
        for (size_t i = 0; i < n; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            // At i = 0 the head is wholly samples_[keep], the sample that followed the last one
            // kept, so wrapping round continues the signal. By the end of the fold the head is
            // back to its own material. Notes that fade in at the buffer's start or get cut at its
            // end do so where their weight is near zero, so those edges don't show. An edge fade
            // as in finish would put a dip at the seam.
            samples_[i] = samples_[i] * k + samples_[keep + i] * (1.0f - k);
        }
        samples_.resize(keep);
        return scaled_to(name, peak);
    }

private:
    // The clip, its loudest sample brought to `peak`.
    std::shared_ptr<AudioClip> scaled_to(const std::string& name, float peak) {
        // Only the ratios between the amplitudes in a recipe matter, since the loudest sample ends
        // up at `peak` whatever they add up to. Doubling every amplitude changes nothing.
        float p = 0.0f;
        for (float s : samples_) p = std::max(p, std::fabs(s));
        // A silent buffer stays silent; dividing by its zero peak would fill it with NaN.
        if (p > 0.0f) {
            const float k = peak / p;
            for (float& s : samples_) s *= k;
        }
        return std::make_shared<AudioClip>(name, std::move(samples_));
    }

    // A negative time becomes the first sample. Converting a negative float to an unsigned type is
    // undefined, so the clamp has to come before the cast.
    size_t index(float seconds) const { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

    std::vector<float> samples_;
    Noise noise_;
};

// ------------------------------------------------------------ effects

std::shared_ptr<AudioClip> click(const std::string& n) {
    // Like most effects here, the buffer is a little longer than its last note, so the note's own
    // fade-out is done before finish fades the end of the clip.
    Buffer b(0.06f);
    b.tone({.duration = 0.05f, .freq = 1900, .amp = 0.6f, .decay = 0.012f});
    b.burst({.duration = 0.01f, .amp = 0.4f, .decay = 0.003f, .lowpass = 9000});
    return b.finish(n, 0.7f);
}

std::shared_ptr<AudioClip> rollover(const std::string& n) {
    Buffer b(0.1f);
    b.tone({.duration = 0.09f, .freq = 1100, .freq_end = 1600, .amp = 0.5f, .attack = 0.01f, .decay = 0.04f});
    return b.finish(n, 0.5f);
}

std::shared_ptr<AudioClip> bounce(const std::string& n) {
    Buffer b(0.18f, 3);
    b.tone({.duration = 0.17f, .freq = 190, .freq_end = 90, .amp = 0.8f, .decay = 0.05f});
    b.burst({.duration = 0.03f, .amp = 0.4f, .decay = 0.008f, .lowpass = 2500});
    return b.finish(n);
}

std::shared_ptr<AudioClip> hit(const std::string& n) {
    Buffer b(0.2f, 5);
    b.burst({.duration = 0.12f, .amp = 0.8f, .decay = 0.025f, .lowpass = 6000, .highpass = 600});
    b.tone({.duration = 0.18f, .freq = 620, .amp = 0.5f, .decay = 0.04f});
    b.tone({.duration = 0.1f, .freq = 1240, .amp = 0.2f, .decay = 0.02f});
    return b.finish(n);
}

// The swell peaks at 45% of the length while the filter sweeps from `from` to `to`. For 0.35 s
// from 700 to 4000 Hz, the peak falls at about 0.16 s with the cutoff near 1530 Hz, and the level
// drops to about 6% by the end.
std::shared_ptr<AudioClip> whoosh(const std::string& n, float seconds, float from, float to, uint32_t seed) {
    Buffer b(seconds, seed);
    b.burst({.duration = seconds, .amp = 0.9f, .attack = seconds * 0.45f, .decay = seconds * 0.2f,
             .lowpass = from, .lowpass_end = to, .highpass = 150});
    return b.finish(n, 0.7f);
}

std::shared_ptr<AudioClip> step(const std::string& n) {
    Buffer b(0.09f, 7);
    b.burst({.duration = 0.08f, .amp = 0.8f, .decay = 0.02f, .lowpass = 900});
    b.tone({.duration = 0.06f, .freq = 110, .freq_end = 70, .amp = 0.4f, .decay = 0.02f});
    return b.finish(n, 0.6f);
}

std::shared_ptr<AudioClip> cheer(const std::string& n) {
    Buffer b(2.0f, 11);
    // Many voices: band-limited noise with slow swells, plus a few "woo"s.
    b.burst({.duration = 2.0f, .amp = 0.7f, .attack = 0.35f, .decay = 0.9f, .lowpass = 2600, .highpass = 300,
             .tremolo_hz = 3.1f, .tremolo_depth = 0.3f});
    // A brighter layer whose swell rate differs from the first, so the two drift against each
    // other and don't pulse together.
    b.burst({.duration = 1.8f, .amp = 0.4f, .attack = 0.2f, .decay = 0.8f, .lowpass = 5000, .highpass = 1200,
             .tremolo_hz = 5.3f, .tremolo_depth = 0.5f});
    for (int i = 0; i < 6; ++i) {
        const float start = 0.1f + 0.22f * static_cast<float>(i);
        // The multiply and remainder shuffle the pitches without a random source: i = 0 to 5 gives
        // 380, 500, 620, 440, 560 and 380 Hz, so the voices don't climb like a scale.
        const float f = 380.0f + 60.0f * static_cast<float>((i * 7) % 5);
        b.tone({.start = start, .duration = 0.5f, .freq = f, .freq_end = f * 1.4f, .amp = 0.08f, .wave = Wave::Saw,
                .attack = 0.08f, .decay = 0.2f, .vibrato_hz = 6, .vibrato_depth = 0.02f});
    }
    return b.finish(n, 0.7f);
}

// ------------------------------------------------------------ ambience
// Loops of a few seconds under a venue's play, quiet beside the effects.

constexpr float kAmbienceFold = 0.5f; // seconds crossfaded at the loop's seam

std::shared_ptr<AudioClip> crowd_murmur(const std::string& n) {
    Buffer b(6.5f, 103);
    // Many far voices: speech-band noise that swells slowly, a few nearer
    // murmurs over it.
    b.burst({.duration = 6.5f, .amp = 0.6f, .lowpass = 1400, .highpass = 220, .tremolo_hz = 0.37f,
             .tremolo_depth = 0.25f});
    // A generator apart from the buffer's own, so the placing of the murmurs doesn't depend on how
    // much noise the bursts have used.
    Noise pick(107);
    for (int i = 0; i < 14; ++i) {
        // A late murmur can run past 6.5 s and is cut there. finish_loop fades that stretch out
        // over the loop's beginning, so the cut is not heard.
        const float start = 6.0f * pick.uniform();
        // Initialisers in braces are evaluated left to right, so the duration is drawn before the
        // cutoff on any compiler. Reordering draws here changes all later murmurs.
        b.burst({.start = start, .duration = 0.5f + 0.6f * pick.uniform(), .amp = 0.18f, .attack = 0.15f,
                 .decay = 0.3f, .lowpass = 900 + 600 * pick.uniform(), .highpass = 300, .tremolo_hz = 5.0f,
                 .tremolo_depth = 0.6f});
    }
    return b.finish_loop(n, kAmbienceFold, 0.5f);
}

std::shared_ptr<AudioClip> alley_hum(const std::string& n) {
    // 0.5 s longer than the loop it yields: finish_loop folds the tail in and leaves 5.0 s.
    Buffer b(5.5f, 109);
    // The lanes' machinery and lights, a far rumble of other lanes.
    b.tone({.duration = 5.5f, .freq = 60, .amp = 0.25f});
    b.tone({.duration = 5.5f, .freq = 120, .amp = 0.12f, .vibrato_hz = 0.3f, .vibrato_depth = 0.002f});
    b.burst({.duration = 5.5f, .amp = 0.5f, .lowpass = 260, .tremolo_hz = 0.21f, .tremolo_depth = 0.4f});
    b.burst({.duration = 5.5f, .amp = 0.12f, .lowpass = 3000, .highpass = 900});
    return b.finish_loop(n, kAmbienceFold, 0.45f);
}

std::shared_ptr<AudioClip> birdsong(const std::string& n) {
    Buffer b(6.5f, 113);
    b.burst({.duration = 6.5f, .amp = 0.2f, .lowpass = 700, .tremolo_hz = 0.15f, .tremolo_depth = 0.5f}); // wind
    Noise pick(127);
    for (int call = 0; call < 9; ++call) {
        // A call: a few quick chirps, each a falling or rising sweep.
        const float start = 0.2f + 5.6f * pick.uniform();
        // The pitch is picked once per call, between 2600 and 4800 Hz, so all chirps of a call
        // sweep from the same note.
        const float f = 2600.0f + 2200.0f * pick.uniform();
        // Truncation gives 2 to 5 chirps, and 6 only if the draw is exactly 1.0. Even then the
        // last chirp of the latest call ends at about 6.31 s, inside the buffer.
        const int chirps = 2 + static_cast<int>(4.0f * pick.uniform());
        const bool falling = pick.uniform() < 0.6f;
        for (int c = 0; c < chirps; ++c) {
            // Chirps of 0.06 s every 0.09 s leave 0.03 s of silence between them.
            b.tone({.start = start + 0.09f * static_cast<float>(c), .duration = 0.06f, .freq = f,
                    .freq_end = falling ? f * 0.7f : f * 1.25f, .amp = 0.22f, .attack = 0.01f, .decay = 0.03f,
                    .vibrato_hz = 30, .vibrato_depth = 0.03f});
        }
    }
    return b.finish_loop(n, kAmbienceFold, 0.45f);
}

std::shared_ptr<AudioClip> clap(const std::string& n) {
    Buffer b(1.6f, 13);
    Noise pick(17);
    for (int i = 0; i < 45; ++i) {
        // The product of two draws averages a quarter, so the mean start is about 0.37 s although
        // claps can fall as late as 1.46 s.
        const float start = 1.45f * pick.uniform() * pick.uniform() + 0.01f; // denser at first
        b.burst({.start = start, .duration = 0.03f, .amp = 0.25f + 0.2f * pick.uniform(), .decay = 0.007f,
                 .lowpass = 3500, .highpass = 700});
    }
    return b.finish(n, 0.7f);
}

std::shared_ptr<AudioClip> whistle(const std::string& n) {
    Buffer b(0.65f, 19);
    // The fast vibrato makes the trill: 3% of 2500 Hz swings the pitch between 2425 and 2575 Hz,
    // 28 times a second.
    b.tone({.duration = 0.62f, .freq = 2500, .amp = 0.7f, .attack = 0.02f, .vibrato_hz = 28, .vibrato_depth = 0.03f});
    b.burst({.duration = 0.62f, .amp = 0.15f, .attack = 0.02f, .lowpass = 6000, .highpass = 2000});
    return b.finish(n, 0.6f);
}

std::shared_ptr<AudioClip> bell(const std::string& n) {
    Buffer b(1.6f);
    // Inharmonic partials of a struck bell.
    const float base = 780.0f;
    const float partials[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float amps[] = {0.6f, 0.3f, 0.18f, 0.08f};
    for (int i = 0; i < 4; ++i) {
        // Higher partials die sooner, with decays of 0.5, 0.25, 0.17 and 0.125 s, so the strike is
        // bright and the tail is mostly the base tone. Both arrays must have as many entries as
        // the loop has turns.
        b.tone({.duration = 1.58f, .freq = base * partials[i], .amp = amps[i], .decay = 0.5f / (1.0f + i)});
    }
    return b.finish(n);
}

// A softer bell than the one above: the fundamental with its second and third harmonics, each
// weaker and quicker to fade. The buffer belongs to the caller, which still has to finish it.
void bell_note(Buffer& b, float start, float note, float duration, float amp) {
    b.tone({.start = start, .duration = duration, .freq = midi(note), .amp = amp, .decay = duration * 0.4f});
    b.tone({.start = start, .duration = duration, .freq = midi(note) * 2.0f, .amp = amp * 0.3f,
            .decay = duration * 0.2f});
    b.tone({.start = start, .duration = duration * 0.5f, .freq = midi(note) * 3.0f, .amp = amp * 0.1f,
            .decay = duration * 0.1f});
}

std::shared_ptr<AudioClip> jingle(const std::string& n) {
    Buffer b(2.1f);
    const float notes[] = {72, 76, 79, 84}; // C E G C: a rising logo call
    // Notes start every 0.16 s and last 0.6 s, so they ring over each other and into the chord at
    // 0.75 s.
    for (int i = 0; i < 4; ++i) bell_note(b, 0.16f * static_cast<float>(i), notes[i], 0.6f, 0.4f);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        b.tone({.start = 0.75f, .duration = 1.3f, .freq = midi(note), .amp = 0.18f, .wave = Wave::Triangle,
                .attack = 0.05f, .decay = 0.6f});
    }
    bell_note(b, 0.75f, 88, 1.3f, 0.2f);
    return b.finish(n);
}

std::shared_ptr<AudioClip> coin(const std::string& n) {
    Buffer b(0.32f);
    b.tone({.duration = 0.07f, .freq = midi(83), .amp = 0.5f, .wave = Wave::Square});
    // Starts exactly where the first note ends, so the pitch jumps up five semitones without a
    // gap.
    b.tone({.start = 0.07f, .duration = 0.24f, .freq = midi(88), .amp = 0.5f, .wave = Wave::Square, .decay = 0.09f});
    return b.finish(n, 0.6f);
}

std::shared_ptr<AudioClip> coin_count(const std::string& n) {
    Buffer b(0.65f);
    for (int i = 0; i < 8; ++i) {
        // Eight semitone steps from note 79 to 86, 0.015 s apart. The last ends at 0.585 s, within
        // the buffer.
        b.tone({.start = 0.075f * static_cast<float>(i), .duration = 0.06f, .freq = midi(79.0f + i), .amp = 0.4f,
                .wave = Wave::Square, .decay = 0.02f});
    }
    return b.finish(n, 0.55f);
}

std::shared_ptr<AudioClip> punch(const std::string& n) {
    Buffer b(0.22f, 23);
    b.tone({.duration = 0.2f, .freq = 120, .freq_end = 45, .amp = 0.9f, .decay = 0.05f});
    b.burst({.duration = 0.06f, .amp = 0.6f, .decay = 0.015f, .lowpass = 1800});
    return b.finish(n);
}

std::shared_ptr<AudioClip> glove(const std::string& n) {
    Buffer b(0.14f, 29);
    b.burst({.duration = 0.12f, .amp = 0.8f, .decay = 0.02f, .lowpass = 1400, .highpass = 120});
    b.tone({.duration = 0.1f, .freq = 220, .freq_end = 140, .amp = 0.4f, .decay = 0.025f});
    return b.finish(n);
}

std::shared_ptr<AudioClip> bat_crack(const std::string& n) {
    Buffer b(0.2f, 31);
    b.burst({.duration = 0.05f, .amp = 1.0f, .decay = 0.008f, .lowpass = 12000, .highpass = 1500});
    b.tone({.duration = 0.18f, .freq = 1150, .amp = 0.4f, .decay = 0.03f});
    b.tone({.duration = 0.15f, .freq = 2300, .amp = 0.15f, .decay = 0.015f});
    return b.finish(n);
}

// A knock: two short tones and a tick of noise. The upper tone sits at 2.7 times the lower, not a
// whole multiple, so the pair doesn't blend into one clear musical pitch. All three levels follow
// `amp`, so callers set the loudness with one number.
void clack(Buffer& b, float start, float freq, float amp) {
    b.tone({.start = start, .duration = 0.09f, .freq = freq, .amp = amp, .decay = 0.018f});
    b.tone({.start = start, .duration = 0.05f, .freq = freq * 2.7f, .amp = amp * 0.4f, .decay = 0.01f});
    b.burst({.start = start, .duration = 0.02f, .amp = amp * 0.6f, .decay = 0.004f, .lowpass = 7000});
}

std::shared_ptr<AudioClip> pin_hit(const std::string& n) {
    Buffer b(0.12f, 37);
    clack(b, 0.0f, 1350, 0.7f);
    return b.finish(n);
}

std::shared_ptr<AudioClip> pins(const std::string& n, float seconds, int clacks, uint32_t seed) {
    Buffer b(seconds, seed);
    // Derived from the buffer's seed, so each variant gets its own layout as well as its own
    // noise.
    Noise pick(seed * 3 + 1);
    b.burst({.duration = seconds, .amp = 0.25f, .decay = seconds * 0.3f, .lowpass = 3000, .highpass = 200});
    for (int i = 0; i < clacks; ++i) {
        // Clacks crowd towards the start, as in clap. The 0.12 s held back leaves room for the
        // 0.09 s a clack lasts, so none is cut at the end.
        const float start = (seconds - 0.12f) * pick.uniform() * pick.uniform();
        clack(b, start, 900.0f + 1300.0f * pick.uniform(), 0.25f + 0.35f * pick.uniform());
    }
    return b.finish(n);
}

std::shared_ptr<AudioClip> ball_roll(const std::string& n) {
    Buffer b(2.0f, 41);
    b.burst({.duration = 2.0f, .amp = 1.0f, .attack = 0.15f, .lowpass = 260, .tremolo_hz = 7, .tremolo_depth = 0.35f});
    b.tone({.duration = 2.0f, .freq = 55, .amp = 0.15f, .attack = 0.15f, .vibrato_hz = 3, .vibrato_depth = 0.05f});
    return b.finish(n, 0.6f);
}

// The parameters shape the character, not the volume: finish brings both variants to the same
// peak, so less noise makes a hit duller, not quieter.
std::shared_ptr<AudioClip> golf_hit(const std::string& n, float freq, float amp_noise) {
    Buffer b(0.14f, 43);
    b.tone({.duration = 0.12f, .freq = freq, .amp = 0.6f, .decay = 0.02f});
    b.burst({.duration = 0.03f, .amp = amp_noise, .decay = 0.006f, .lowpass = 10000, .highpass = 2000});
    return b.finish(n, 0.7f);
}

std::shared_ptr<AudioClip> cup(const std::string& n) {
    Buffer b(0.4f, 47);
    // Three knocks, each lower and softer than the one before, with the gap shrinking from 0.11 to
    // 0.08 s as something settling would.
    clack(b, 0.0f, 880, 0.6f);
    clack(b, 0.11f, 760, 0.45f);
    clack(b, 0.19f, 700, 0.3f);
    return b.finish(n);
}

std::shared_ptr<AudioClip> splash(const std::string& n) {
    Buffer b(0.85f, 53);
    // The cutoff falls from 7000 to 900 Hz while the level decays, so the bright spray goes before
    // the dull wash.
    b.burst({.duration = 0.8f, .amp = 0.9f, .attack = 0.01f, .decay = 0.22f, .lowpass = 7000, .lowpass_end = 900,
             .highpass = 200});
    Noise pick(59);
    for (int i = 0; i < 7; ++i) {
        const float f = 500.0f + 900.0f * pick.uniform();
        // Each droplet is a quick rising sweep to 1.8 times its starting pitch. The latest ends at
        // 0.76 s, inside the buffer.
        b.tone({.start = 0.1f + 0.6f * pick.uniform(), .duration = 0.06f, .freq = f, .freq_end = f * 1.8f,
                .amp = 0.15f, .decay = 0.02f});
    }
    return b.finish(n);
}

std::shared_ptr<AudioClip> beep(const std::string& n, float note, float seconds) {
    Buffer b(seconds + 0.01f);
    b.tone({.duration = seconds, .freq = midi(note), .amp = 0.6f, .attack = 0.005f});
    return b.finish(n, 0.6f);
}

std::shared_ptr<AudioClip> fanfare(const std::string& n) {
    Buffer b(1.6f);
    const float notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        // Each note overlaps the next by 0.02 s, and the fourth ends at 0.5 s, just as the chord
        // comes in.
        b.tone({.start = 0.12f * static_cast<float>(i), .duration = 0.14f, .freq = midi(notes[i]), .amp = 0.35f,
                .wave = Wave::Square, .decay = 0.1f});
    }
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        b.tone({.start = 0.5f, .duration = 1.05f, .freq = midi(note), .amp = 0.2f, .wave = Wave::Saw,
                .attack = 0.02f, .decay = 0.7f, .vibrato_hz = 5.5f, .vibrato_depth = 0.006f});
    }
    return b.finish(n);
}

std::shared_ptr<AudioClip> lose(const std::string& n) {
    Buffer b(1.3f);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        b.tone({.start = 0.28f * static_cast<float>(i), .duration = 0.26f, .freq = midi(notes[i]), .amp = 0.5f,
                .wave = Wave::Triangle, .attack = 0.01f, .decay = 0.3f});
    }
    // Takes the fourth place in the 0.28 s rhythm (3 * 0.28 = 0.84) and slides down two semitones
    // instead of holding its note.
    b.tone({.start = 0.84f, .duration = 0.45f, .freq = midi(64), .freq_end = midi(62), .amp = 0.5f,
            .wave = Wave::Triangle, .attack = 0.01f, .decay = 0.35f, .vibrato_hz = 5, .vibrato_depth = 0.01f});
    return b.finish(n);
}

std::shared_ptr<AudioClip> wow(const std::string& n) {
    Buffer b(1.0f);
    b.tone({.duration = 0.5f, .freq = 400, .freq_end = 1200, .amp = 0.4f, .wave = Wave::Triangle, .attack = 0.05f});
    for (int i = 0; i < 5; ++i) {
        // Whole-tone steps from note 88 to 96 that begin before the sweep ends. The last one stops
        // at 0.98 s, within the buffer.
        bell_note(b, 0.4f + 0.07f * static_cast<float>(i), 88.0f + 2.0f * static_cast<float>(i), 0.3f, 0.2f);
    }
    return b.finish(n, 0.7f);
}

std::shared_ptr<AudioClip> oops(const std::string& n) {
    Buffer b(0.42f);
    b.tone({.duration = 0.4f, .freq = 520, .freq_end = 160, .amp = 0.6f, .wave = Wave::Triangle, .decay = 0.2f});
    return b.finish(n, 0.7f);
}

// ------------------------------------------------------------- music

struct Song {
    float bpm;
    std::vector<std::vector<float>> chords; // one chord (MIDI notes) per bar
    Wave lead;
    float lead_amp;
    bool drums;
    int arpeggio_steps;  // notes per beat
    int beats_per_chord; // 2 or 4
};

// Lays pad, bass, arpeggio and optional drums into a buffer of exactly the song's length, so a
// repeat lands on the beat. At 104 bpm with four chords of two beats, a beat is 0.577 s and the
// clip about 4.6 s.
std::shared_ptr<AudioClip> music(const std::string& n, const Song& song, uint32_t seed) {
    const float beat = 60.0f / song.bpm;
    const int beats = song.beats_per_chord;
    const float bar = static_cast<float>(beats) * beat;
    const float length = bar * static_cast<float>(song.chords.size());
    Buffer b(length, seed);
    for (size_t c = 0; c < song.chords.size(); ++c) {
        const std::vector<float>& chord = song.chords[c];
        const float bar_start = bar * static_cast<float>(c);
        // Pad: the chord held through the bar, soft.
        for (float note : chord) {
            b.tone({.start = bar_start, .duration = bar, .freq = midi(note), .amp = 0.07f, .wave = Wave::Triangle,
                    .attack = beat * 0.5f, .decay = bar * 0.8f});
        }
        for (int k = 0; k < beats; ++k) {
            const float t = bar_start + beat * static_cast<float>(k);
            // Bass on every beat: root, fifth.
            const float bass = chord[0] - 24.0f + ((k % 2) ? 7.0f : 0.0f);
            b.tone({.start = t, .duration = beat * 0.9f, .freq = midi(bass), .amp = 0.3f, .wave = Wave::Triangle,
                    .decay = beat * 0.5f});
            // Arpeggio over the chord.
            const float step = beat / static_cast<float>(song.arpeggio_steps);
            for (int s = 0; s < song.arpeggio_steps; ++s) {
                // Counts steps through the whole bar, not the beat, so the pattern runs on across
                // beats and starts over with each chord.
                const int i = k * song.arpeggio_steps + s;
                // Walks the chord in order and lifts every second group of three by an octave.
                // With {60, 64, 67} and four steps in the bar it plays 60, 64, 67, 72. The 3 fits
                // three-note chords; with another size the octave would change partway through the
                // chord.
                const float note = chord[static_cast<size_t>(i) % chord.size()] + ((i / 3) % 2 ? 12.0f : 0.0f);
                b.tone({.start = t + step * static_cast<float>(s), .duration = step * 0.95f, .freq = midi(note),
                        .amp = song.lead_amp, .wave = song.lead, .decay = step * 0.6f});
            }
            if (song.drums) {
                // A falling low thump on even beats and a noise hit on odd ones, with two short
                // high ticks per beat over both.
                if (k % 2 == 0) {
                    b.tone({.start = t, .duration = 0.18f, .freq = 130, .freq_end = 45, .amp = 0.45f, .decay = 0.06f});
                } else {
                    b.burst({.start = t, .duration = 0.12f, .amp = 0.25f, .decay = 0.04f, .lowpass = 5000,
                             .highpass = 900});
                }
                for (int h = 0; h < 2; ++h) {
                    b.burst({.start = t + beat * 0.5f * static_cast<float>(h), .duration = 0.04f, .amp = 0.1f,
                             .decay = 0.01f, .lowpass = 12000, .highpass = 6000});
                }
            }
        }
    }
    // Uses finish and not finish_loop: folding would shorten the clip and push the repeat off the
    // beat. The brief fades at both ends take the place of a crossfade.
    return b.finish(n, 0.6f);
}

// --------------------------------------------------------------- table

using Recipe = std::function<std::shared_ptr<AudioClip>(const std::string&)>;

// Never destroyed, like the clip cache: the maker thread may still read the
// table while the process exits.
const std::vector<std::pair<std::string, Recipe>>& recipes() {
    // The order here is the order synth_clip_names() returns. Names must be unique, because
    // synth_clip stops at the first match. A function-local static is initialised once even if
    // several threads arrive together.
    static const auto* table = new std::vector<std::pair<std::string, Recipe>>{
        {"Click", click},
        {"Rollover", rollover},
        {"Bounce", bounce},
        {"Hit", hit},
        {"Swing", [](const std::string& n) { return whoosh(n, 0.35f, 700, 4000, 61); }},
        {"Whoosh", [](const std::string& n) { return whoosh(n, 0.6f, 500, 2500, 67); }},
        {"Step", step},
        {"Cheer", cheer},
        {"Clap", clap},
        {"Whistle", whistle},
        {"Bell", bell},
        {"Jingle", jingle},
        {"Coin", coin},
        {"CoinCount", coin_count},
        {"Punch", punch},
        {"Glove", glove},
        {"BatCrack", bat_crack},
        {"PinHit", pin_hit},
        {"PinsCrash", [](const std::string& n) { return pins(n, 1.0f, 14, 71); }},
        {"Strike", [](const std::string& n) { return pins(n, 1.5f, 30, 73); }},
        {"BallRoll", ball_roll},
        {"GolfHit", [](const std::string& n) { return golf_hit(n, 2200, 0.6f); }},
        {"Putt", [](const std::string& n) { return golf_hit(n, 1300, 0.2f); }},
        {"Cup", cup},
        {"Splash", splash},
        {"Beep", [](const std::string& n) { return beep(n, 81, 0.15f); }},
        {"Go", [](const std::string& n) { return beep(n, 93, 0.45f); }},
        {"Win", fanfare},
        {"Lose", lose},
        {"Wow", wow},
        {"Oops", oops},
        {"SpeedWind", [](const std::string& n) { return whoosh(n, 1.0f, 300, 6000, 79); }},
        {"AmbienceCrowd", crowd_murmur},
        {"AmbienceAlley", alley_hum},
        {"AmbienceBirds", birdsong},
        {"MusicMenu",
         [](const std::string& n) {
             return music(n, {104, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, Wave::Triangle, 0.16f,
                              false, 2, 2},
                          83);
         }},
        {"MusicSports",
         [](const std::string& n) {
             return music(n, {124, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, Wave::Square, 0.1f,
                              true, 2, 2},
                          89);
         }},
        {"MusicRunning",
         [](const std::string& n) {
             return music(n, {140, {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}}, Wave::Square, 0.09f,
                              true, 4, 2},
                          97);
         }},
        {"MusicCalm",
         [](const std::string& n) {
             // Two chords of four beats at 80 bpm: 8 * 0.75 s = 6 s.
             return music(n, {80, {{65, 69, 72}, {62, 65, 69}}, Wave::Sine, 0.14f, false, 2, 4}, 101);
         }},
    };
    return *table;
}

} // namespace

// Never destroyed either (see recipes()).
const std::vector<std::string>& synth_clip_names() {
    // The lambda runs once, on the first call, and copies the names out of the table. The
    // reference returned stays valid for the life of the process.
    static const auto* names = [] {
        auto* out = new std::vector<std::string>;
        for (const auto& [name, recipe] : recipes()) out->push_back(name);
        return out;
    }();
    return *names;
}

// Returns a new clip on each call, so two calls with one name would each synthesise their own
// samples. Use cached_synth_clip to share them.
std::shared_ptr<AudioClip> synth_clip(const std::string& name) {
    for (const auto& [n, recipe] : recipes()) {
        if (n == name) {
            // Made when first played or measured, not when a scene takes it.
            const Recipe make = recipe;
            // Everything is captured by value because the maker runs after this function has
            // returned. The recipe builds a complete clip of its own, from which only the samples
            // are passed on.
            return std::make_shared<AudioClip>(name, AudioClip::Maker([make, name] { return make(name)->samples(); }));
        }
    }
    Log::warning("synth_clip: no sound is made under the name \"" + name + "\"");
    return nullptr;
}

namespace {

// The mutex guards the map, not the samples inside the clips. Entries are added and never removed.
struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};

// The weakest nice value Linux accepts; higher numbers mean lower priority.
constexpr int kMakerNice = 19;

// Kept for the whole life of the process, never destroyed: the maker
// thread below may still be using it while the process exits.
ClipCache& clip_cache() {
    static ClipCache* cache = new ClipCache;
    return *cache;
}

// Makes every clip's samples at the lowest priority (a busy machine still
// gives it a little time, where an idle-only thread might never run), so a
// clip's first play finds it made (no hitch in that frame) and start-up
// waits for none of it. The thread is not joined: exiting never waits for a
// sound nobody will hear.
void make_all_clips() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kMakerNice); // this thread only; best effort
    for (const std::string& name : synth_clip_names()) {
        // samples() is called after cached_synth_clip has released the cache lock, so other
        // threads can look up clips while this one is synthesising.
        if (const std::shared_ptr<AudioClip> clip = cached_synth_clip(name)) clip->samples();
    }
}

} // namespace

// The lock covers both lookup and insertion, so threads asking for the same name at once get the
// same clip. Holding it is cheap because synth_clip only wraps the recipe and makes no samples. An
// unknown name is not stored, so each request for it warns again and returns null.
std::shared_ptr<AudioClip> cached_synth_clip(const std::string& name) {
    ClipCache& cache = clip_cache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    if (const auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = synth_clip(name);
    if (clip) cache.clips[name] = clip;
    return clip;
}

void make_synth_clips_in_background() {
    static std::once_flag started;
    // Later calls do nothing. If the thread can't be started, std::thread throws, and call_once
    // leaves the flag unset so that another call may try again.
    std::call_once(started, [] {
        // The tables the thread reads exist before it starts.
        clip_cache();
        synth_clip_names();
        std::thread(make_all_clips).detach();
    });
}

// Adds the shared cached clips under names such as "Audio/Click". No samples are made here, so
// this is quick even before the background thread has run.
void register_synth_clips(Resources& resources) {
    for (const std::string& name : synth_clip_names()) {
        resources.add<AudioClip>(std::string(kSynthClipFolder) + name, cached_synth_clip(name));
    }
}

void register_synth_clips(World& world) { register_synth_clips(world.resources()); }

bool register_synth_clip_alias(Resources& resources, const std::string& alias, const std::string& name) {
    const auto& names = synth_clip_names();
    // Checked before the cache is asked, so an unknown name never registers a null clip under the
    // alias.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        Log::warning("register_synth_clip_alias: no sound named \"" + name + "\" for \"" + alias + "\"");
        return false;
    }
    // The alias points at the same cached clip as the original name, so its samples are not made a
    // second time.
    resources.add<AudioClip>(std::string(kSynthClipFolder) + alias, cached_synth_clip(name));
    return true;
}

} // namespace ws
