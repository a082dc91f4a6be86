// Latency of the phone controller: from a phone message's arrival at the
// server to the start of the frame that applies it (reports it to the
// watch controller). A headless bowling game paced to the wall clock at
// 60 frames a second takes a loopback phone streaming at the page's rate;
// the phone source measures every sample. The aim is at most one frame.
//
//   build/default/bench/bench_phone_latency [seconds]
//
// It reports; it never fails on a figure.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "src/platform/GesturePhoneSource.h"
#include "src/platform/LaunchState.h"
#include "src/platform/MotionLink.h"
#include "src/platform/PhonePage.h"
#include "src/platform/PhoneSecurity.h"
#include "tests/src/platform/phone_client.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    constexpr float kDt = 1.0f / 60.0f;
    reset_launch_state();
    ws::Log::set_stderr(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wsbench-phone";
    std::filesystem::create_directories(dir);
    ws::Preferences::open(dir / "prefs.sqlite3");
    const std::string token = platform::make_phone_token();
    ws::Preferences::current().set_string(platform::MotionLink::kPrefPairing, platform::phone_token_hash(token));

    app::RunOptions options;
    options.headless = true;
    options.watch = "phone:127.0.0.1:0";
    auto world = app::make_headless_world(options);
    world->load_scene_now("Bowling_P1");
    world->step(kDt);
    platform::GesturePhoneSource* phone = platform::MotionLink::of(*world)->phone();
    if (!phone || !phone->opened()) {
        std::fprintf(stderr, "the phone controller did not start\n");
        return 1;
    }
    wstest::PhoneClient client;
    if (!client.connect(phone->server().port(), "/ws?t=" + token)) {
        std::fprintf(stderr, "no loopback phone\n");
        return 1;
    }
    std::atomic<bool> done{false};
    std::thread page([&] {
        // The page: a sample every 1/kPhoneSendHz s, a slow swing.
        for (int i = 0; !done; ++i) {
            const double beta = 60.0 * std::sin(i * 0.1);
            client.send("m 1 10 " + std::to_string(beta) + " 0 0 0 0");
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 / platform::kPhoneSendHz));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame * kDt < seconds; ++frame) {
        world->step(kDt);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * kDt));
    }
    done = true;
    page.join();
    const auto& l = phone->latency();
    const double n = static_cast<double>(std::max<std::uint64_t>(l.samples, 1));
    std::printf("phone message arrival to the frame that applies it (%llu samples, frame %.1f ms)\n",
                static_cast<unsigned long long>(l.samples), kDt * 1000.0);
    std::printf("  mean %.2f ms   max %.2f ms   %s\n", l.arrival_sum / n * 1000.0, l.arrival_max * 1000.0,
                l.arrival_max <= kDt ? "within one frame" : "over one frame");
    world.reset();
    ws::Preferences::current().close();
    std::filesystem::remove_all(dir);
    return 0;
}
