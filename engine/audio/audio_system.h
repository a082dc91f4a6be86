#pragma once
// AudioSystem: the engine's audio. Sources start and stop voices through it;
// once a frame, after update, it ends voices that have played out, passes
// volume and loop changes and listener volume changes to the backend, and
// removes the temporary objects of play_clip_at_point when their clip is
// over. Without a backend given it records through a NullAudioBackend.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/system.h"

namespace ws {

class AudioClip;
class AudioSource;
class NullAudioBackend;

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    std::string_view system_name() const override { return "audio"; }

    static AudioSystem* of(World& world);

    AudioBackend& backend() { return *backend_; }
    // Set before anything plays: voices of the old backend are not carried over.
    void set_backend(std::unique_ptr<AudioBackend> backend);
    // The recording backend, when that is the one in use.
    NullAudioBackend* recording() const;

    // Gives the voice an id and starts it on the backend. A one-shot gets a
    // little pitch and gain variation (within kPitchJitter, kGainJitter) from
    // a generator seeded by the world's seed and the scene, so a replayed
    // game sounds the same and a repeated hit does not sound mechanical.
    static constexpr float kPitchJitter = 0.04f;
    static constexpr float kGainJitter = 0.12f;
    VoiceId start_voice(VoiceStart voice);

    void after_update(World& world) override;
    // Makes the samples of every clip the new scene took or gave its
    // sources, so no frame of it synthesises a sound on its first play.
    void on_scene_loaded(World& world, const std::string& scene_name) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    VoiceId next_voice_ = 1;
    Random jitter_;
    float master_volume_sent_ = -1.0f;
};

// Plays a clip once from a new object at `position` and destroys that object
// when the clip has played its length (frame clock). Returns its source, or
// null (and a warning) without a clip.
AudioSource* play_clip_at_point(World& world, std::shared_ptr<const AudioClip> clip, Vector3 position,
                                float volume = 1.0f, const std::string& object_name = "One shot audio");

} // namespace ws
