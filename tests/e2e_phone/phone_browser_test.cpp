// The phone controller in a real browser: Debian's chromium, headless, opens
// the controller page by its address and token (taking the test's
// self-signed certificate as a player's one-time exception does), gets its
// orientation and rotation rate from the DevTools protocol, and the game,
// headless and paced to the wall clock, throws a bowl from what the page
// streams. The one test that waits on real time: a browser and the game run
// side by side for a bounded few seconds. Skipped where chromium is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "src/platform/MotionLink.h"
#include "src/platform/PhoneSecurity.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

std::string chromium() {
    for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool wait_for(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A DevTools protocol session with the page's target.
class DevTools {
public:
    bool open(int port) {
        // The page target's socket address, from the browser's list.
        std::string list;
        if (!wait_for([&] { return get(port, "/json/list", list) && list.find("\"page\"") != std::string::npos; }, 10)) {
            return false;
        }
        for (const auto& t : nlohmann::json::parse(list)) {
            if (t.value("type", "") != "page") continue;
            const std::string url = t.value("webSocketDebuggerUrl", "");
            const size_t path = url.find("/devtools/");
            if (path == std::string::npos) continue;
            boost::system::error_code ec;
            beast::get_lowest_layer(ws_).connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)},
                                                 ec);
            if (!ec) ws_.handshake("127.0.0.1:" + std::to_string(port), url.substr(path), ec);
            return !ec;
        }
        return false;
    }

    // Sends a command; its answer is read and its error, if any, returned.
    std::string call(const std::string& method, const nlohmann::json& params) {
        const int id = ++id_;
        ws_.write(asio::buffer(nlohmann::json{{"id", id}, {"method", method}, {"params", params}}.dump()));
        for (;;) {
            beast::flat_buffer buffer;
            boost::system::error_code ec;
            ws_.read(buffer, ec);
            if (ec) return ec.message();
            const auto reply = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
            if (reply.is_object() && reply.value("id", 0) == id) {
                if (std::getenv("WS_DEBUG_PAGE")) std::printf("%s -> %s\n", method.c_str(), reply.dump().substr(0, 300).c_str());
                return reply.contains("error") ? reply["error"].dump() : std::string();
            }
        }
    }

private:
    static bool get(int port, const std::string& target, std::string& body) {
        asio::io_context io;
        beast::tcp_stream stream(io);
        boost::system::error_code ec;
        stream.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
        if (ec) return false;
        beast::http::request<beast::http::empty_body> req{beast::http::verb::get, target, 11};
        req.set(beast::http::field::host, "127.0.0.1");
        beast::http::write(stream, req, ec);
        beast::flat_buffer buffer;
        beast::http::response<beast::http::string_body> res;
        if (!ec) beast::http::read(stream, buffer, res, ec);
        body = res.body();
        return !ec && res.result_int() == 200;
    }

    asio::io_context io_;
    beast::websocket::stream<beast::tcp_stream> ws_{io_};
    int id_ = 0;
};

} // namespace

// The bowling lane's opening countdown is 5 s of game time; a little more.
constexpr double kLaneOpensAt = 5.5;

TEST(PhoneBrowser, ChromiumsOrientationThrowsABowl) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "no chromium installed (scripts/install-deps.sh installs it)";
    const std::string dir = wstest::make_temp_dir("phonebrowser");
    const std::string token = platform::make_phone_token();
    {
        // The pairing a player made earlier: only its hash is kept.
        ws::Preferences prefs(std::filesystem::path(dir) / "prefs.sqlite3");
        prefs.set_string(platform::MotionLink::kPrefPairing, platform::phone_token_hash(token));
        ASSERT_TRUE(prefs.save());
    }
    const std::string log = dir + "/game.log";
    wstest::RunOptions game_options;
    game_options.timeout_s = 50;
    game_options.capture = false;
    wstest::ProgramRun game(wstest::wristsports_binary(),
                            {"--headless", "--realtime", "--scene", "Bowling_P1", "--viewer", "--watch",
                             "phone:127.0.0.1:0", "--data-dir", dir, "--seconds", "24",
                             "--log-file", log},
                            game_options);
    // The game takes any free port and says which.
    std::smatch listening;
    const std::regex listening_line("Phone controller: listening on https://127\\.0\\.0\\.1:([0-9]+)");
    std::string so_far;
    ASSERT_TRUE(wait_for([&] { return std::regex_search(so_far = read_file(log), listening, listening_line); }, 10))
        << so_far;
    const int port = std::stoi(listening[1].str());

    std::vector<std::string> args = {"--headless=new", "--ignore-certificate-errors", "--disable-gpu",
                                     "--no-first-run", "--user-data-dir=" + dir + "/browser",
                                     "--remote-debugging-port=0",
                                     "https://127.0.0.1:" + std::to_string(port) + "/?t=" + token};
    if (::geteuid() == 0) args.insert(args.begin(), "--no-sandbox"); // chromium's sandbox refuses root
    wstest::RunOptions browser_options;
    browser_options.timeout_s = 40;
    browser_options.capture = false;
    wstest::ProgramRun page(browser, args, browser_options);

    // The browser, too, takes a free port and writes it in its profile.
    int devtools_port = 0;
    ASSERT_TRUE(wait_for([&] {
        devtools_port = std::atoi(read_file(dir + "/browser/DevToolsActivePort").c_str());
        return devtools_port > 0;
    }, 10)) << "chromium did not start its DevTools server";
    DevTools dev;
    ASSERT_TRUE(dev.open(devtools_port)) << "no DevTools session with the page";
    std::smatch connected;
    const std::regex connected_line("\\[ *([0-9.]+)\\] debug +Phone controller: a phone connected");
    ASSERT_TRUE(wait_for([&] { return std::regex_search(so_far = read_file(log), connected, connected_line); }, 10))
        << "the page never connected:\n" << so_far;
    // The lane takes a throw only after its opening countdown: the game's
    // clock (paced to the wall's) said when the phone connected, so the
    // swings wait for the clock to pass it, however slowly the two started.
    const auto bowler_ready = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(kLaneOpensAt - std::stod(connected[1].str()));
    // Motion sensors are a permission; a player grants it with a tap.
    dev.call("Browser.grantPermissions", {{"permissions", {"sensors"}}});
    if (std::getenv("WS_DEBUG_PAGE")) {
        std::printf("%s\n", dev.call("Runtime.evaluate", {{"expression", "isSecureContext + ' ' + typeof DeviceOrientationEvent"}, {"returnByValue", true}}).c_str());
    }
    // Where the browser asks for motion access, the player taps the page's button.
    dev.call("Runtime.evaluate", {{"expression", "var b = document.getElementById('go'); if (!b.hidden) b.click();"},
                                  {"userGesture", true}});
    // The rotation rate comes from the gyroscope's readings.
    dev.call("Emulation.setSensorOverrideEnabled", {{"enabled", true}, {"type", "gyroscope"}});
    std::this_thread::sleep_until(bowler_ready);
    // Arm raised (level), then swung down: a bowl, twice.
    for (int swing = 0; swing < 2; ++swing) {
        EXPECT_EQ(dev.call("DeviceOrientation.setDeviceOrientationOverride", {{"alpha", 10}, {"beta", 0}, {"gamma", 0}}), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        dev.call("Emulation.setSensorOverrideReadings",
                 {{"type", "gyroscope"}, {"reading", {{"xyz", {{"x", -3.0}, {"y", 0.0}, {"z", 0.0}}}}}});
        for (const int beta : {-30, -60, -95}) {
            dev.call("DeviceOrientation.setDeviceOrientationOverride", {{"alpha", 10}, {"beta", beta}, {"gamma", 0}});
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        dev.call("Emulation.setSensorOverrideReadings",
                 {{"type", "gyroscope"}, {"reading", {{"xyz", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}}}}});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    if (std::getenv("WS_DEBUG_PAGE")) {
        dev.call("Runtime.evaluate", {{"expression", "document.body.innerText"}, {"returnByValue", true}});
    }
    const wstest::ProgramResult ended = game.wait();
    EXPECT_EQ(ended.status, 0);
    const std::string text = read_file(log);
    EXPECT_NE(text.find("a phone is the wrist now (watch control on)"), std::string::npos);
    const bool bowled = std::regex_search(text, std::regex("Knocked down|Strike|stopped short of the pins"));
    EXPECT_TRUE(bowled) << text;
    // The page's sensor event to the frame that applied it (one machine,
    // one clock), as the game measured it.
    std::smatch m;
    if (std::regex_search(text, m, std::regex("page to frame: mean [0-9.]+ ms, max [0-9.]+ ms"))) {
        std::printf("%s\n", m.str().c_str());
    }
    std::filesystem::remove_all(dir);
}
