/*
 * Plays the logo scene's sound. start() finds the object tagged MainCamera, moves it to the origin
 * and hands its audio source to a sequence, which plays LogoSong once, waits out its length and
 * then loops BGM on the same source.
 */
#include "src/shell/alramStart1.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace {
void play(ws::AudioSource& source, const std::shared_ptr<const ws::AudioClip>& clip, bool loop) {
    source.clip = clip;
    source.volume = 1.0f;
    source.loop = loop;
    source.play();
}
} // namespace

void alramStart1::start() {
    ws::GameObject* camera = world().find_with_tag("MainCamera");
    if (!camera) return;
    // The sound is placed where the listener is: at the world origin.
    camera->transform().set_position(ws::Vector3::zero());
    ws::AudioSource* source = camera->get_component<ws::AudioSource>();
    if (!source) return;
    start_sequence(jingle_then_music(ws::WeakRef<ws::AudioSource>(source)));
}

ws::Sequence alramStart1::jingle_then_music(ws::WeakRef<ws::AudioSource> source) {
    if (LogoSong) {
        play(*source, LogoSong, false);
        co_await ws::wait(LogoSong->length());
    }
    // With no LogoSong there is no wait and the music starts at once.
    if (BGM && source) play(*source, BGM, true);
}
