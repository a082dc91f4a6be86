#pragma once
// GestureUdpSource: the companion app's link on the desktop. While the
// service runs, a UDP socket bound to 127.0.0.1 only receives one callback
// per datagram ("OnTilt 0.5|1.5|-2|3"). The socket does not block: each
// frame reads what has arrived, up to a cap, and leaves the rest for the next
// frame, so a flood cannot stall the game. Vibration requests are answered to
// the last sender of a good datagram as "vibrateWatch PATTERN".

#include <cstdint>
#include <string>
#include <vector>

#include <netinet/in.h>

#include "src/platform/GestureSource.h"

namespace platform {

class GestureUdpSource : public GestureSource {
public:
    // Datagrams read in one frame at most.
    static constexpr int kMaxDatagramsPerFrame = 4096;

    // port 0: any free port (bound_port() tells which).
    explicit GestureUdpSource(int port);
    ~GestureUdpSource() override;

    std::string describe() const override;
    bool start(ws::World& world, double now) override;
    void stop() override;
    void poll(ws::World& world, double now, std::vector<std::string>& out) override;
    void vibrate(const std::string& pattern) override;

    bool open() const { return fd_ >= 0; }
    // The port the socket is bound to while open, else the one asked for.
    int bound_port() const { return bound_port_; }
    uint64_t replies_sent() const { return replies_sent_; }

private:
    int port_;
    int bound_port_;
    int fd_ = -1;
    bool have_sender_ = false;
    sockaddr_in last_sender_{};
    uint64_t replies_sent_ = 0;
};

} // namespace platform
