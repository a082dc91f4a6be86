#pragma once
// alramStart1: the logo scene's sound. The jingle plays once on the main
// camera's audio source; when it has ended the background music loops there.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace ws {
class AudioClip;
class AudioSource;
} // namespace ws

class alramStart1 : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "alramStart1"; }

    std::shared_ptr<const ws::AudioClip> LogoSong;
    std::shared_ptr<const ws::AudioClip> BGM;
    bool enable = false;

    void start() override;

private:
    // The camera may go before the jingle ends; the reference reads null then.
    ws::Sequence jingle_then_music(ws::WeakRef<ws::AudioSource> source);
};
