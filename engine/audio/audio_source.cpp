/*
 * Keeps the source's voices, one main voice and a list of one-shots, and works out from the
 * unscaled frame clock how far each has played; the backend is never asked. Voices start through
 * the AudioSystem, which hands back the id used for later backend calls. Once a frame the system
 * calls update_voices(), which retires finished voices and sends only the changes since the last
 * values sent. Without an AudioSystem a voice keeps id 0: its timing still works, but no backend
 * hears of it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ws {

namespace {
// Frame-clock sums drift by float steps; a clip counts as played out within this.
constexpr double kClockSlack = 1e-6;
} // namespace

double AudioSource::now() const { return world().time().unscaled_time; }

double AudioSource::position(const Voice& v) const { return (v.paused ? v.paused_at : now()) - v.start; }

// A looping voice never plays out. A paused one does not either while its position stands short of
// the end.
bool AudioSource::played_out(const Voice& v, bool looping) const {
    return !looping && position(v) + kClockSlack >= static_cast<double>(v.clip->length());
}

// The source's share is clamped before the listener volume applies: volume 0.5 at scale 3 gives 1,
// and a listener at 0.4 makes it 0.4. A volume that is not finite counts as 0.
float AudioSource::effective_volume(float scale) const {
    if (mute) return 0.0f;
    const float v = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    return std::clamp(v * std::max(0.0f, scale), 0.0f, 1.0f) * AudioListener::volume();
}

AudioSource::Voice AudioSource::start_voice(const std::shared_ptr<const AudioClip>& c, float scale, bool one_shot,
                                            bool looping) {
    // sent_volume and sent_loop record what the backend is given here, so update_voices() sends
    // nothing until one of them differs.
    Voice v;
    v.clip = c;
    v.scale = scale;
    v.start = now();
    v.one_shot = one_shot;
    v.sent_volume = effective_volume(scale);
    v.sent_loop = looping;
    if (AudioSystem* system = AudioSystem::of(world())) {
        VoiceStart s;
        s.clip = c;
        s.loop = looping;
        s.volume = v.sent_volume;
        s.one_shot = one_shot;
        s.source_name = game_object().name();
        s.position = transform().position();
        s.time = now();
        s.game_time = world().time().time;
        v.id = system->start_voice(std::move(s));
    }
    return v;
}

// Only silences the backend; the caller has to drop the Voice itself.
void AudioSource::end_voice(const Voice& v) {
    if (v.id == 0) return;
    if (AudioSystem* system = AudioSystem::of(world())) system->backend().stop_voice(v.id);
}

void AudioSource::warn_inactive() {
    if (warned_inactive_) return;
    warned_inactive_ = true;
    Log::warning("AudioSource on \"" + game_object().name() + "\" cannot play while it is disabled or inactive");
}

// An inactive source returns before anything changes. After that the old voice ends before the
// clip is checked, so calling play() with the clip cleared still silences what was playing.
void AudioSource::play() {
    if (!is_active_and_enabled()) {
        warn_inactive();
        return;
    }
    if (main_) {
        end_voice(*main_);
        main_.reset();
    }
    if (!clip) {
        if (!warned_no_clip_) {
            Log::warning("AudioSource on \"" + game_object().name() + "\" has no clip to play");
            warned_no_clip_ = true;
        }
        return;
    }
    main_ = start_voice(clip, 1.0f, false, loop);
}

void AudioSource::play_one_shot(const std::shared_ptr<const AudioClip>& one_shot, float volume_scale) {
    if (!one_shot) {
        Log::warning("AudioSource on \"" + game_object().name() + "\": play_one_shot was given no clip");
        return;
    }
    if (!is_active_and_enabled()) {
        warn_inactive();
        return;
    }
    // The scale stays with the voice, so later changes to the source volume keep the shot's
    // proportion.
    shots_.push_back(start_voice(one_shot, volume_scale, true, false));
}

void AudioSource::stop() {
    if (main_) end_voice(*main_);
    main_.reset();
    for (const Voice& v : shots_) end_voice(v);
    shots_.clear();
}

// A voice started at 10, paused at 12 and resumed at 15 gets start 13, so its position is still 2.
// Voices already in the wanted state are skipped; otherwise a second pause would move paused_at,
// and a resume would shift the start of a voice that was never paused.
void AudioSource::set_paused(bool paused) {
    AudioSystem* system = AudioSystem::of(world());
    const double t = now();
    auto apply = [&](Voice& v) {
        if (v.paused == paused) return;
        if (paused) {
            v.paused_at = t;
        } else {
            v.start += t - v.paused_at; // the pause does not count as played
        }
        v.paused = paused;
        if (system && v.id != 0) system->backend().set_voice_paused(v.id, paused);
    };
    if (main_) apply(*main_);
    for (Voice& v : shots_) apply(v);
}

void AudioSource::pause() { set_paused(true); }

void AudioSource::unpause() { set_paused(false); }

// Reads the live loop flag, so a change counts at once, before update_voices() passes it on.
bool AudioSource::is_playing() const { return main_ && !main_->paused && !played_out(*main_, loop); }

// Five seconds into a two-second clip this gives 1 when looping and 2 when not. The zero-length
// check keeps fmod from dividing by zero.
float AudioSource::time() const {
    if (!main_) return 0.0f;
    const double length = main_->clip->length();
    const double p = std::max(0.0, position(*main_));
    if (length <= 0.0) return 0.0f;
    return static_cast<float>(loop ? std::fmod(p, length) : std::min(p, length));
}

// A paused shot still counts, since its position stands still short of the end.
size_t AudioSource::playing_one_shots() const {
    return static_cast<size_t>(
        std::count_if(shots_.begin(), shots_.end(), [this](const Voice& v) { return !played_out(v, false); }));
}

// on_disable() has dropped every voice, so enabling again starts the clip from its beginning
// instead of resuming it.
void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

bool AudioSource::update_voices(AudioSystem& system) {
    AudioBackend& backend = system.backend();
    if (main_) {
        Voice& v = *main_;
        // This has to come before the played-out check below, which would otherwise measure all
        // the finished passes as one and cut the sound at once.
        if (v.sent_loop != loop) {
            const double length = v.clip->length();
            if (!loop && length > 0.0) {
                // Turning looping off lets the current pass finish.
                const double p = position(v);
                // At position 5 in a two-second clip, start moves on by 4, leaving position 1 and
                // one more second to play.
                v.start += std::floor(p / length) * length;
            }
            v.sent_loop = loop;
            if (v.id != 0) backend.set_voice_loop(v.id, loop);
        }
        if (played_out(v, loop)) {
            end_voice(v);
            main_.reset();
        }
    }
    std::erase_if(shots_, [&](const Voice& v) {
        if (!played_out(v, false)) return false;
        end_voice(v);
        return true;
    });
    // Catches changes to volume, mute and the listener alike, since all three feed
    // effective_volume().
    auto sync_volume = [&](Voice& v) {
        const float target = effective_volume(v.scale);
        if (target != v.sent_volume) {
            v.sent_volume = target;
            if (v.id != 0) backend.set_voice_volume(v.id, target);
        }
    };
    if (main_) sync_volume(*main_);
    for (Voice& v : shots_) sync_volume(v);
    // Paused voices count as well, so a temporary object outlives a pause.
    return main_.has_value() || !shots_.empty();
}

} // namespace ws
