#pragma once
// GestureUdpSource: the companion app's link on the desktop. While the
// service runs, a UDP socket bound to 127.0.0.1 only receives one callback
// per datagram ("OnTilt 0.5|1.5|-2|3"). The socket does not block: each
// frame reads it until it is empty, up to a budget of reads, so a flood can
// neither stall the game nor, with the large receive buffer, make the kernel
// drop the good reports among the bad ones. Datagrams from a source address
// outside 127.0.0.0/8 are dropped and counted. Vibration requests are
// answered to the last sender of a good datagram as "vibrateWatch PATTERN".

#include <cstdint>
#include <string>
#include <vector>

#include <netinet/in.h>

#include "src/platform/GestureSource.h"

namespace platform {

class GestureUdpSource : public GestureSource {
public:
    // Datagrams read in one frame at most: a few milliseconds of reading;
    // what is left waits for the next frame.
    static constexpr int kMaxDatagramsPerFrame = 16384;
    // The receive buffer asked of the kernel: a few thousand datagrams,
    // several frames of a flood (the kernel's default holds a few hundred).
    static constexpr int kReceiveBufferBytes = 4 << 20;

    // port 0: any free port (bound_port() tells which).
    explicit GestureUdpSource(int port);
    ~GestureUdpSource() override;

    std::string describe() const override;
    bool start(ws::World& world, double now) override;
    void stop() override;
    void poll(ws::World& world, double now, GestureReports& out) override;
    void vibrate(const std::string& pattern) override;

    bool open() const { return fd_ >= 0; }
    // The port the socket is bound to while open, else the one asked for.
    int bound_port() const { return bound_port_; }
    uint64_t replies_sent() const { return replies_sent_; }
    uint64_t refused() const override { return foreign_; }
    // The receive buffer the kernel granted (0 while closed).
    int receive_buffer() const { return receive_buffer_; }

private:
    int port_;
    int bound_port_;
    int fd_ = -1;
    bool have_sender_ = false;
    sockaddr_in last_sender_{};
    uint64_t replies_sent_ = 0;
    uint64_t foreign_ = 0;
    int receive_buffer_ = 0;
};

} // namespace platform
