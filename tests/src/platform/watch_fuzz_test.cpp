// Random and malformed watch input, thrown at the service over UDP and at
// the bridge by message: nothing crashes, a bad tilt text raises nothing, a
// good one raises exactly its numbers, and good reports still pass after bad
// ones.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "src/input/VeltoBridge.h"
#include "src/platform/GestureService.h"
#include "src/platform/GestureUdpSource.h"
#include "tests/support/headless_world.h"

using namespace platform;
using Velto::VeltoBridge;

namespace {

// What a tilt text should give, worked out another way: split on '|', and
// each field must be wholly one finite number for strtof (after spaces).
std::optional<std::array<float, 4>> reference_tilt(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (fields.size() != 4) return std::nullopt;
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        std::string f = fields[i];
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.pop_back();
        size_t b = 0;
        while (b < f.size() && (f[b] == ' ' || f[b] == '\t')) ++b;
        f = f.substr(b);
        if (f.empty()) return std::nullopt;
        char* end = nullptr;
        errno = 0;
        const float v = std::strtof(f.c_str(), &end);
        if (end != f.c_str() + f.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
        if (std::fabs(v) > kMaxTiltValue) return std::nullopt; // no wrist turns that far
        out[i] = v;
    }
    return out;
}

// Texts near the tilt format: mostly four fields, each either a number in
// one of its written forms (sign, point, exponent, spaces) or a run of
// number-like characters. No 'x', 'n', 'i' or 'a' (hex, nan, inf read
// differently by strtof) and one-digit exponents, so the reference cannot
// overflow or underflow.
std::string random_field(std::mt19937& rng) {
    static const std::string junk = "0123456789.-+e  \t,;#";
    std::uniform_int_distribution<int> coin(0, 9), digit(0, 9), len(0, 5);
    std::string f;
    if (coin(rng) < 6) {
        if (coin(rng) < 2) f += ' ';
        if (coin(rng) < 3) f += coin(rng) < 5 ? '-' : '+';
        // Mostly one digit before the point, so most numbers lie within a
        // wrist's range and some beyond it.
        for (int i = coin(rng) < 8 ? 1 : 1 + len(rng) % 3; i > 0; --i) f += static_cast<char>('0' + digit(rng));
        if (coin(rng) < 5) {
            f += '.';
            for (int i = len(rng) % 4; i > 0; --i) f += static_cast<char>('0' + digit(rng));
        }
        if (coin(rng) < 2) {
            f += coin(rng) < 5 ? "e" : "E-";
            f += static_cast<char>('0' + digit(rng));
        }
        if (coin(rng) < 2) f += coin(rng) < 5 ? " " : "\t";
        return f;
    }
    for (int i = len(rng); i > 0; --i) f += junk[static_cast<size_t>(rng() % junk.size())];
    return f;
}

std::string random_tilt_text(std::mt19937& rng) {
    std::uniform_int_distribution<int> coin(0, 9), fields(0, 6);
    const int n = coin(rng) < 7 ? 4 : fields(rng);
    std::string out;
    for (int f = 0; f < n; ++f) {
        if (f > 0) out += '|';
        out += random_field(rng);
    }
    return out;
}

std::string random_bytes(std::mt19937& rng, size_t max_len) {
    std::uniform_int_distribution<size_t> len(0, max_len);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(len(rng), '\0');
    for (char& c : out) c = static_cast<char>(byte(rng));
    return out;
}

// A good datagram with one random change: a byte replaced, inserted or cut.
std::string mutate(std::mt19937& rng, std::string s) {
    std::uniform_int_distribution<int> op(0, 2), byte(0, 255);
    std::uniform_int_distribution<size_t> at(0, s.size() - 1);
    switch (op(rng)) {
    case 0: s[at(rng)] = static_cast<char>(byte(rng)); break;
    case 1: s.insert(s.begin() + static_cast<long>(at(rng)), static_cast<char>(byte(rng))); break;
    default: s.erase(at(rng), 1); break;
    }
    return s;
}

struct TiltLog {
    std::vector<std::array<float, 4>> tilts;
    int snaps = 0;
    void attach(VeltoBridge& b) {
        b.OnTiltEvent.add(this, &tilts, [this](float a, float c, float d, float e) { tilts.push_back({a, c, d, e}); });
        b.OnSnapEvent.add(this, &snaps, [this] { ++snaps; });
    }
};

TEST(WatchFuzz, BridgeRaisesATiltForExactlyTheGoodTexts) {
    wstest::HeadlessWorld h;
    VeltoBridge& bridge = *VeltoBridge::Instance(h.world());
    TiltLog log;
    log.attach(bridge);
    std::mt19937 rng(20240611);
    int good = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = i % 10 == 0 ? random_bytes(rng, 40) : random_tilt_text(rng);
        const auto expected = reference_tilt(text);
        log.tilts.clear();
        h.world().send_message_to(bridge.game_object().name(), "OnTilt", text);
        if (expected) {
            ++good;
            ASSERT_EQ(log.tilts.size(), 1u) << "no event for \"" << text << "\"";
            EXPECT_EQ(log.tilts[0], *expected) << text;
        } else {
            ASSERT_TRUE(log.tilts.empty()) << "event for \"" << text << "\"";
        }
        // Any text at all is one snap.
        h.world().send_message_to(bridge.game_object().name(), "OnSnap", text);
    }
    EXPECT_GT(good, 1000) << "the generator should also make good texts";
    EXPECT_EQ(log.snaps, 20000);
}

// The datagram parser alone, a few hundred thousand times: random bytes,
// good datagrams with one byte changed, and near-tilt texts. Whatever it
// takes is one of the six methods with printable text, and a tilt it takes
// is exactly the reference's four numbers, all within a wrist's range.
TEST(WatchFuzz, TheDatagramParserTakesExactlyTheGoodDatagrams) {
    std::mt19937 rng(20261223);
    const std::string good[] = {"OnTilt 0.5|1.5|-2|3", "OnSnap", "OnFlick x\n", "NoWatchPaired\r\n",
                                "OnTilt -18|18|0.25|-1e1"};
    long taken = 0, tilts = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string d;
        switch (i % 4) {
        case 0: d = random_bytes(rng, i % 40 == 0 ? 700 : 40); break;
        case 1: d = mutate(rng, good[rng() % 5]); break;
        case 2: d = "OnTilt " + random_tilt_text(rng); break;
        default: d = std::string(kWatchCallbackMethods[rng() % 6]) + (rng() % 2 ? " " + random_tilt_text(rng) : ""); break;
        }
        const WatchParse p = parse_watch_datagram(d);
        if (!p.callback) continue;
        ++taken;
        const WatchCallback& c = *p.callback;
        ASSERT_TRUE(is_watch_callback_method(c.method)) << d;
        ASSERT_LE(c.method.size() + c.message.size(), kMaxWatchDatagram);
        ASSERT_FALSE(check_watch_callback(c.method, c.message)) << d;
        if (c.method != "OnTilt") continue;
        ++tilts;
        const auto values = parse_tilt_text(c.message);
        ASSERT_TRUE(values) << d;
        EXPECT_EQ(*values, reference_tilt(c.message)) << d;
        for (const float v : *values) ASSERT_LE(std::fabs(v), kMaxTiltValue) << d;
    }
    EXPECT_GT(taken, 30000) << "the generator should also make good datagrams";
    EXPECT_GT(tilts, 5000);
}

TEST(WatchFuzz, ServiceSurvivesGarbageDatagramsAndStillPassesGoodOnes) {
    wstest::HeadlessWorld h;
    auto source = std::make_unique<GestureUdpSource>(0);
    GestureUdpSource* udp = source.get();
    GestureService& service = h.world().replace_system<GestureService>(std::move(source));
    VeltoBridge& bridge = *VeltoBridge::Instance(h.world()); // launches the service
    TiltLog log;
    log.attach(bridge);
    ASSERT_TRUE(udp->open());

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(udp->bound_port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto send = [&](const std::string& d) {
        ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };

    std::mt19937 rng(7);
    const std::string good = "OnTilt 0.5|1.5|-2|3";
    uint64_t sent = 0, expected_tilts = 0;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 100; ++i) {
            std::string d;
            switch (i % 5) {
            case 0: d = random_bytes(rng, 700); break;
            case 1: d = mutate(rng, good); break;
            case 2: d = "OnTilt " + random_tilt_text(rng); break;
            case 3: d = std::string(kWatchCallbackMethods[rng() % 6]) + " " + random_bytes(rng, 20); break;
            default: d = std::string(513 + rng() % 400, 'A'); break;
            }
            const WatchParse p = parse_watch_datagram(d);
            if (p.callback && p.callback->method == "OnTilt") ++expected_tilts;
            send(d);
            ++sent;
        }
        send(good);
        ++sent;
        ++expected_tilts;
        // Read everything before the next round, so the kernel drops none.
        for (int k = 0; k < 200 && service.stats().received < sent; ++k) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(service.stats().received, sent);
        ASSERT_FALSE(log.tilts.empty());
        EXPECT_EQ(log.tilts.back(), (std::array<float, 4>{0.5f, 1.5f, -2.0f, 3.0f})) << "round " << round;
    }
    ::close(fd);

    const auto& st = service.stats();
    EXPECT_EQ(st.delivered + st.undelivered + st.dropped_total(), st.received);
    EXPECT_EQ(log.tilts.size(), expected_tilts);
    EXPECT_GT(st.dropped[static_cast<size_t>(WatchDrop::TooLong)], 0u);
    EXPECT_GT(st.dropped[static_cast<size_t>(WatchDrop::NotText)], 0u);
    EXPECT_GT(st.dropped[static_cast<size_t>(WatchDrop::BadTilt)], 0u);
    for (const auto& t : log.tilts) {
        for (float v : t) EXPECT_TRUE(std::isfinite(v));
    }
}

} // namespace
