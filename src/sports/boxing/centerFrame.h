#pragma once
// centerFrame: on the centre frame of the note lane. The first note to reach
// it plays the frame's audio source once: the beat has come.

#include "engine/core/behaviour.h"

namespace ws {
class AudioSource;
}

class centerFrame : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "centerFrame"; }

    ws::AudioSource* myAudio = nullptr;
    bool musicStart = false;

    void start() override;
    void on_trigger_enter_2d(ws::Collider2D& other) override;
};
