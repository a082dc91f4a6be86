#pragma once
// PhoneServer: the HTTPS and WebSocket server that lets a phone's browser be
// the wrist controller. Boost.Beast over Boost.Asio's OpenSSL streams, on a
// thread of its own; the game's side only takes what arrived (take()) and
// asks for vibrations, both from the main thread.
//
//   GET /?t=TOKEN     the controller page (PhonePage.h), for the paired token only
//   GET /ws?t=TOKEN   the page's socket (WebSocket upgrade), same token
//
// Rules: nothing is served without the current pairing's token (403); one
// phone at a time (a second socket is refused with 409 while one is open);
// a new pairing revokes the old token and closes its socket. Every message
// is checked (PhoneMessage.h) on arrival, bad ones are dropped and counted.
// The server listens only on the address the player chose.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/platform/PhoneMessage.h"

namespace platform {

// The port the phone controller listens on unless told otherwise.
inline constexpr int kDefaultPhonePort = 47811;

class PhoneServer {
public:
    struct Config {
        std::string address = "0.0.0.0"; // where to listen: an interface's address, or all
        int port = kDefaultPhonePort;     // 0: any free port
        std::filesystem::path certificate; // key and certificate, PEM
    };

    struct Stats {
        std::uint64_t pages = 0;          // pages served
        std::uint64_t refused_token = 0;  // requests or sockets without the current token
        std::uint64_t refused_busy = 0;   // sockets refused while another phone is connected
        std::uint64_t connections = 0;    // sockets accepted
        std::uint64_t received = 0;       // socket messages read
        std::uint64_t taken = 0;          // samples handed to the game
        std::array<std::uint64_t, static_cast<size_t>(PhoneDrop::Count)> dropped{};
        std::uint64_t dropped_total() const;
    };

    // The game's view of the link, for the options screen.
    enum class State { Off, Waiting, Connected };

    PhoneServer();
    ~PhoneServer();
    PhoneServer(const PhoneServer&) = delete;
    PhoneServer& operator=(const PhoneServer&) = delete;

    // Starts listening. False, with `error` for the player, when the address
    // cannot be bound or the certificate is unusable.
    bool start(const Config& config, std::string& error);
    void stop();
    bool running() const;
    int port() const { return port_; }
    const std::string& address() const { return config_.address; }

    // The pairing: the SHA-256 of the token that the page and socket must
    // carry (PhoneSecurity.h). A new one revokes the old: its socket closes.
    // Empty: nothing is accepted.
    void set_pairing(const std::string& token_hash);

    // Main thread: appends the samples that arrived since the last call.
    void take(std::vector<PhoneSample>& out);
    // Main thread: a vibration pattern for the phone's navigator.vibrate.
    void vibrate(const std::string& pattern);
    // Main thread: a ping; its answer sets round_trip().
    void ping();

    State state() const;
    Stats stats() const;
    // The latest ping's round trip in seconds; negative before the first.
    double round_trip() const;
    // "N received, M taken, K dropped (reasons)".
    std::string stats_text() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Config config_;
    std::string pairing_; // kept while stopped
    int port_ = 0;
};

} // namespace platform
