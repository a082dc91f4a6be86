/*
 * Reads and writes one process-wide volume through a pointer that can be moved to storage the
 * caller owns.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
float g_own_volume = AudioListener::kLaunchVolume;
float* g_volume = &g_own_volume;
} // namespace

float AudioListener::volume() { return *g_volume; }

void AudioListener::set_volume(float volume) {
    *g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioListener::reset() { *g_volume = kLaunchVolume; }

void AudioListener::keep_volume_in(float* storage) {
    // The caller's storage must outlive its use here, since later reads and writes go straight to
    // it.
    float* const next = storage ? storage : &g_own_volume;
    *next = *g_volume;
    g_volume = next;
}

} // namespace ws
