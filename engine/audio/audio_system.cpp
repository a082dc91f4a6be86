/*
 * Sits between the audio sources and the backend. Sources hand a filled VoiceStart to
 * start_voice(), which adds the id and any variation; after_update() then sends the listener
 * volume and lets each source update its own voices. Loading a scene reseeds the variation and
 * makes the clips' samples ahead of play.
 */
#include "engine/audio/audio_system.h"

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ws {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) { set_backend(std::move(backend)); }

AudioSystem* AudioSystem::of(World& world) { return world.system<AudioSystem>(); }

// The -1 lies outside the listener's 0..1 range, so the next after_update() is sure to send the
// new backend its master volume.
void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    master_volume_sent_ = -1.0f;
}

NullAudioBackend* AudioSystem::recording() const { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

// Ids count up from 1, leaving 0 to mean a voice that no backend knows. Only one-shots draw from
// the generator: pitch falls within 0.96..1.04 and gain within 0.88..1, so variation never makes a
// shot louder.
VoiceId AudioSystem::start_voice(VoiceStart voice) {
    voice.id = next_voice_++;
    if (voice.one_shot) {
        voice.pitch = 1.0f + jitter_.range(-kPitchJitter, kPitchJitter);
        voice.variation = 1.0f - jitter_.range(0.0f, kGainJitter);
    }
    backend_->play_voice(voice);
    return voice.id;
}

void AudioSystem::after_update(World& world) {
    const float listener = AudioListener::volume();
    if (listener != master_volume_sent_) {
        master_volume_sent_ = listener;
        backend_->set_master_volume(listener);
    }
    world.for_each_object_of_type<AudioSource>([&](AudioSource& source) {
        const bool sounding = source.update_voices(*this);
        if (!sounding && source.destroys_object_when_done()) world.destroy(&source.game_object());
    });
}

void AudioSystem::on_scene_loaded(World& world, const std::string& scene_name) {
    // Reseeding on each load makes the variation depend on the shots since then, not on earlier
    // scenes.
    jitter_.set_seed(world.random().seed() ^ std::hash<std::string>{}(scene_name));
    // The result is dropped on purpose: asking for the samples is what makes them.
    world.resources().for_each_taken<AudioClip>([](const AudioClip& clip) { clip.samples(); });
    world.for_each_object_of_type<AudioSource>([](AudioSource& source) {
        if (source.clip) source.clip->samples();
    }, true);
}

AudioSource* play_clip_at_point(World& world, std::shared_ptr<const AudioClip> clip, Vector3 position, float volume,
                                const std::string& object_name) {
    if (!clip) {
        Log::warning("play_clip_at_point: no clip to play for \"" + object_name + "\"");
        return nullptr;
    }
    GameObject& holder = world.create_object(object_name);
    holder.transform().set_position(position);
    AudioSource& source = holder.add_component<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.set_destroy_object_when_done(true);
    // play_on_awake is off by default, so adding the component starts nothing; the clip and volume
    // must be set before this call.
    source.play();
    if (!AudioSystem::of(world)) {
        // Nothing watches the clip without the audio system: go by game time.
        world.destroy(&holder, clip->length());
    }
    return &source;
}

} // namespace ws
