#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
float g_listener_volume = 1.0f;
}

float AudioListener::volume() { return g_listener_volume; }

void AudioListener::set_volume(float volume) {
    g_listener_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioListener::reset() { g_listener_volume = 1.0f; }

} // namespace ws
