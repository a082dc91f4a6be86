/*
 * Receives watch callbacks as datagrams on a loopback UDP socket and sends vibration requests back
 * through the same socket. fd_ is the shared state: it is set once start has succeeded, is -1
 * while closed, and poll, vibrate and stop check it first. poll drains the queue within a
 * per-frame budget, drops foreign senders and hands on the raw text of the rest, even text that
 * does not parse as a callback. Only a parsed callback makes its sender the target for vibrate, so
 * a reply needs at least one such datagram beforehand.
 */
#include "src/platform/GestureUdpSource.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "src/platform/WatchProtocol.h"

namespace platform {

namespace {

std::string errno_text() { return std::strerror(errno); }

bool is_loopback(const sockaddr_in& a) { return (ntohl(a.sin_addr.s_addr) >> 24) == 127; }

} // namespace

GestureUdpSource::GestureUdpSource(int port) : port_(port), bound_port_(port) {}

GestureUdpSource::~GestureUdpSource() { stop(); }

std::string GestureUdpSource::describe() const { return "udp on 127.0.0.1:" + std::to_string(bound_port_); }

bool GestureUdpSource::start(ws::World&, double) {
    if (fd_ >= 0) return true;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ws::Log::error("Watch link: cannot make a UDP socket (" + errno_text() + "); no watch reports will arrive");
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ws::Log::error("Watch link: cannot listen on 127.0.0.1:" + std::to_string(port_) + " (" + errno_text() +
                       "); no watch reports will arrive. Another port can be chosen with --watch udp:PORT");
        ::close(fd);
        return false;
    }
    socklen_t len = sizeof addr;
    // Binding to port 0 lets the kernel choose, so the real number is read back into addr for
    // describe() and the log.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        bound_port_ = ntohs(addr.sin_port);
    }
    // The forced size passes the system's cap where the process may; the
    // plain one is cut to that cap.
    const int want = kReceiveBufferBytes;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &want, sizeof want) != 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &want, sizeof want);
    }
    socklen_t size_len = sizeof receive_buffer_;
    ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer_, &size_len);
    // Stored only now, so the failed paths above leave the source closed.
    fd_ = fd;
    ws::Log::debug("Watch link: listening on 127.0.0.1:" + std::to_string(bound_port_) + " (receive buffer " +
                   std::to_string(receive_buffer_) + " bytes)");
    return true;
}

void GestureUdpSource::stop() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    receive_buffer_ = 0;
    ws::Log::debug("Watch link: closed 127.0.0.1:" + std::to_string(bound_port_));
}

void GestureUdpSource::poll(ws::World&, double, GestureReports& out) {
    if (fd_ < 0) return;
    // One byte more than the cap: a datagram that fills it is too long, and
    // MSG_TRUNC reports its real length anyway.
    char buffer[kMaxWatchDatagram + 1];
    // Refused datagrams and retried errors use up the budget too, so the loop ends even when
    // nothing usable arrives.
    for (int i = 0; i < kMaxDatagramsPerFrame; ++i) {
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from),
                                     &from_len);
        if (n < 0) {
            const int e = errno;
            // An ICMP error left by an earlier reply to a companion that has
            // gone says nothing about what is queued: read on.
            if (e == EINTR || e == ECONNREFUSED) continue;
            if (e != EAGAIN && e != EWOULDBLOCK) {
                ws::Log::warning("Watch link: receive failed (" + std::string(std::strerror(e)) + ")");
            }
            return; // nothing more this frame
        }
        if (from_len != sizeof from || from.sin_family != AF_INET || !is_loopback(from)) {
            ++foreign_; // only a companion on this machine may steer the game
            continue;
        }
        // With MSG_TRUNC n can be larger than the buffer, and the view must not reach past it. A
        // cut datagram is still one byte over kMaxWatchDatagram, so its excess length shows.
        const size_t kept = std::min(static_cast<size_t>(n), sizeof buffer);
        const std::string_view text(buffer, kept);
        if (parse_watch_datagram(text).callback) {
            last_sender_ = from;
            have_sender_ = true;
        }
        out.add(text);
    }
}

void GestureUdpSource::vibrate(const std::string& pattern) {
    if (fd_ < 0 || !have_sender_) {
        ws::Log::debug("Watch link: no companion has reported yet; the vibration is not sent");
        return;
    }
    std::string reply = "vibrateWatch " + pattern;
    // The cap covers the 13 characters of the command and its space as well, so a long pattern
    // loses its end.
    if (reply.size() > kMaxWatchDatagram) reply.resize(kMaxWatchDatagram);
    const ssize_t sent = ::sendto(fd_, reply.data(), reply.size(), MSG_DONTWAIT,
                                  reinterpret_cast<const sockaddr*>(&last_sender_), sizeof last_sender_);
    if (sent < 0) {
        ws::Log::warning("Watch link: the vibration reply could not be sent (" + errno_text() + ")");
        return;
    }
    ++replies_sent_;
}

} // namespace platform
