// watch_companion: a stand-in for the companion watch app on the desktop.
// It streams tilt reports (and gestures) to the game over UDP on 127.0.0.1,
// one callback per datagram ("OnTilt 0.5|1.5|-2|3"), and prints the
// vibration requests the game answers with. The game listens when it runs
// with --watch udp[:PORT]. The datagram format is in docs/watch-protocol.md.
//
// Standard library and POSIX sockets only, so it builds anywhere the game
// does and shares no code with it: it checks the game from the outside.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDefaultPort = 47810;
// Longer messages are refused by Link::send, and longer replies are cut to this size when read.
constexpr size_t kMaxDatagram = 512;

const char* const kUsage = R"(usage: watch_companion [--port N] [--rate HZ] [--seconds S] [--quiet] MODE [ARGS]

Streams tilt reports to the game on 127.0.0.1 (run the game with --watch udp)
and prints the vibration requests it sends back.

modes:
  still                      a wrist at rest
  swing AMPLITUDE HZ [x|y]   tilt swings as a sine: AMPLITUDE tilt units, HZ swings a second
  punch [COUNT] [INTERVAL]   COUNT quick punches (default 5), one every INTERVAL seconds (default 1)
  raise [SECONDS]            the arm goes up: tilt X from -10 to 5 over SECONDS (default 1), then holds
  lower [SECONDS]            the arm comes down: tilt X from 5 to -10, then holds
  arm [SECONDS]              raise, hold half a second, lower (a bowling or golf swing)
  replay FILE                the "TIME METHOD [MESSAGE]" lines of a recording, on time
  send METHOD [MESSAGE]      one callback, e.g. "send OnFlick" or "send OnTilt 0|5|0|0"

options:
  --port N      the game's port (default 47810)
  --rate HZ     tilt reports a second (default 20)
  --seconds S   stop after S seconds (still and swing run until Ctrl-C otherwise)
  --quiet       do not print each report sent
)";

// The handler does nothing but set this flag. The sending and waiting loops test it, so Ctrl-C
// still leads to the closing summary in main.
volatile std::sig_atomic_t g_stop = 0;
void on_signal(int) { g_stop = 1; }

const char* const kMethods[] = {"NoWatchPaired", "OnNoVeltoBridgeFound", "OnSnap", "OnFlick", "OnTwist", "OnTilt"};

bool known_method(const std::string& m) {
    return std::find(std::begin(kMethods), std::end(kMethods), m) != std::end(kMethods);
}

// The whole string has to be a finite number: "5x", an empty string, "inf" and a leading plus sign
// all give nullopt. Callers turn that into a usage error.
std::optional<double> number(const std::string& s) {
    double v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.5f becomes "0.5". It does not depend on the locale and fits easily in 32 bytes.
std::string num_text(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

struct Options {
    int port = kDefaultPort;
    double rate = 20.0;
    // Negative means not given, and then the motion's own length applies. The option itself
    // accepts no negative value, so the two can't be confused.
    double seconds = -1.0;
    bool quiet = false;
    std::vector<std::string> mode; // mode and its arguments
};

// Exits with status 2 for bad usage or input; Link::die uses 1 for socket failures. As it does not
// return, callers may use the checked values right after it.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "watch_companion: %s\n\n%s", message.c_str(), kUsage);
    std::exit(2);
}

Options parse_args(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the word after the option and moves i past it, so the loop doesn't read the value
        // as an option of its own.
        const auto value = [&](const char* what) {
            if (i + 1 >= argc) fail(std::string(a) + " needs " + what);
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--port") {
            const auto p = number(value("a port number"));
            // The floor comparison turns away fractions such as 80.5, which the cast to int would
            // otherwise cut silently.
            if (!p || *p < 1 || *p > 65535 || *p != std::floor(*p)) fail("--port needs a port number from 1 to 65535");
            o.port = static_cast<int>(*p);
        } else if (a == "--rate") {
            const auto r = number(value("reports a second"));
            if (!r || *r <= 0 || *r > 1000) fail("--rate needs a number of reports a second from above 0 to 1000");
            o.rate = *r;
        } else if (a == "--seconds") {
            const auto s = number(value("a number of seconds"));
            if (!s || *s < 0) fail("--seconds needs a number of seconds");
            o.seconds = *s;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a.starts_with("--")) {
            fail("unknown option " + a);
        } else {
            // The first word that isn't an option ends option parsing, and the rest goes to the
            // mode untouched. That lets "swing -5 1" pass a negative amplitude, but it also means
            // options have to come before the mode.
            o.mode.assign(argv + i, argv + argc);
            break;
        }
    }
    if (o.mode.empty()) fail("no mode given");
    return o;
}

// The link to the game: a socket bound to loopback, connected to the game's
// port, so replies come back to it and nothing else does.
class Link {
public:
    // Binding with port 0 lets the kernel choose a free local port. Connecting a UDP socket sends
    // nothing: it fixes the peer, and lets a refusal from a closed port come back as an error on a
    // later call. A failing step ends the program, so a constructed Link has a usable socket.
    Link(int port, bool quiet) : quiet_(quiet) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) die("cannot make a UDP socket");
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0) die("cannot bind to 127.0.0.1");
        sockaddr_in game{};
        game.sin_family = AF_INET;
        game.sin_port = htons(static_cast<uint16_t>(port));
        game.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&game), sizeof game) != 0) die("cannot address 127.0.0.1");
        port_ = port;
    }
    ~Link() { ::close(fd_); }

    void send(const std::string& text) {
        if (text.size() > kMaxDatagram) {
            std::fprintf(stderr, "watch_companion: not sent, longer than %zu bytes: %.40s...\n", kMaxDatagram, text.c_str());
            return;
        }
        // The error may belong to an earlier datagram that was refused. Either way this text is
        // neither counted nor printed, so sent_ counts what the kernel accepted, not what the game
        // received.
        if (::send(fd_, text.data(), text.size(), 0) < 0) {
            note_error();
            return;
        }
        ++sent_;
        if (!quiet_) std::printf("-> %s\n", text.c_str());
    }

    // Prints what the game sent back since the last call.
    void read_replies() {
        char buf[kMaxDatagram + 1];
        while (true) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n < 0) {
                // The socket doesn't block, so this is the normal way out: the queue is empty.
                // Without SOCK_NONBLOCK the loop would hang here and stall the reports.
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                note_error();
                return;
            }
            const std::string reply(buf, static_cast<size_t>(std::min<ssize_t>(n, static_cast<ssize_t>(kMaxDatagram))));
            if (reply.starts_with("vibrateWatch ")) {
                ++vibrations_;
                // 13 is the length of "vibrateWatch " with its space, so "vibrateWatch 40" prints
                // as 40.
                std::printf("<- vibration requested: %s\n", reply.substr(13).c_str());
            } else {
                std::printf("<- (unknown reply) %s\n", reply.c_str());
            }
            std::fflush(stdout);
        }
    }

    size_t sent() const { return sent_; }
    size_t vibrations() const { return vibrations_; }

private:
    [[noreturn]] static void die(const char* what) {
        std::fprintf(stderr, "watch_companion: %s (%s)\n", what, std::strerror(errno));
        std::exit(1);
    }
    void note_error() {
        // Relies on errno from the call that just failed, so nothing may come between that call
        // and this one. A refused port is expected while the game isn't up; it is reported once,
        // as at 20 reports a second the message would flood the terminal.
        if (errno == ECONNREFUSED) {
            if (!warned_) {
                std::fprintf(stderr,
                             "watch_companion: nothing listens on 127.0.0.1:%d yet (is the game running with "
                             "--watch udp, in a sport scene?); still sending\n",
                             port_);
                warned_ = true;
            }
            return;
        }
        std::fprintf(stderr, "watch_companion: %s\n", std::strerror(errno));
    }

    int fd_ = -1;
    int port_ = 0;
    bool quiet_ = false;
    bool warned_ = false;
    size_t sent_ = 0;
    size_t vibrations_ = 0;
};

// A wrist motion: the tilt at a time, and when it is over (< 0: never).
struct Motion {
    // Takes seconds since the start and returns tilt X, then tilt Y.
    std::function<std::pair<float, float>(double)> tilt;
    double length = -1.0;
};

// A missing argument gives the fallback, but a malformed one gives nullopt, so a typing error is
// reported rather than replaced by the default.
std::optional<double> arg_number(const Options& o, size_t index, double fallback) {
    if (o.mode.size() <= index) return fallback;
    return number(o.mode[index]);
}

// Goes from 0 to 1 over length and stays at 1 afterwards, which is what makes raise and lower hold
// their end position.
double ramp(double t, double length) { return length <= 0 ? 1.0 : std::clamp(t / length, 0.0, 1.0); }

Motion make_motion(const Options& o) {
    const std::string& mode = o.mode[0];
    if (mode == "still") return {[](double) { return std::pair{0.0f, 0.0f}; }};
    if (mode == "swing") {
        if (o.mode.size() < 3) fail("swing needs AMPLITUDE and HZ");
        const auto amp = number(o.mode[1]);
        const auto hz = number(o.mode[2]);
        const std::string axis = o.mode.size() > 3 ? o.mode[3] : "x";
        if (!amp || !hz || *hz <= 0 || (axis != "x" && axis != "y")) fail("swing needs AMPLITUDE, HZ > 0 and x or y");
        const double a = *amp, f = *hz;
        const bool on_x = axis == "x";
        return {[a, f, on_x](double t) {
            // With amplitude 4 and 0.5 Hz, t = 0.5 gives sin(pi/2) = 1, so the tilt is 4; a full
            // swing takes 2 seconds.
            const auto v = static_cast<float>(a * std::sin(2 * std::numbers::pi * f * t));
            return on_x ? std::pair{v, 0.0f} : std::pair{0.0f, v};
        }};
    }
    if (mode == "punch") {
        const auto count = arg_number(o, 1, 5);
        const auto interval = arg_number(o, 2, 1.0);
        // A punch lasts 0.5 s, so an interval of at least 0.6 s leaves a short rest before the
        // next one.
        if (!count || *count < 1 || !interval || *interval < 0.6) fail("punch needs COUNT >= 1 and INTERVAL >= 0.6 s");
        // Each punch: a quick rise of 8 units over 0.25 s, back over 0.25 s.
        const double n = std::floor(*count), gap = *interval;
        // The time within the current interval drives a triangle from -3 up to 5 and back. At
        // 0.125 s up is 0.5 and the tilt is 1; from 0.5 s on it rests at -3. A fractional COUNT is
        // rounded down, and 5 punches at 1 s last 5 s.
        return {[gap](double t) {
                    const double in = std::fmod(t, gap);
                    const double up = in < 0.25 ? in / 0.25 : in < 0.5 ? 1.0 - (in - 0.25) / 0.25 : 0.0;
                    return std::pair{static_cast<float>(-3.0 + 8.0 * up), 0.0f};
                },
                n * gap};
    }
    if (mode == "raise" || mode == "lower" || mode == "arm") {
        const auto secs = arg_number(o, 1, 1.0);
        if (!secs || *secs <= 0) fail(mode + " needs SECONDS > 0");
        const double s = *secs;
        // The lambdas hold s by value because the returned Motion outlives this function. With s =
        // 2, t = 1 gives -10 + 7.5 = -2.5.
        const auto up = [s](double t) { return static_cast<float>(-10.0 + 15.0 * ramp(t, s)); };
        const auto down = [s](double t) { return static_cast<float>(5.0 - 15.0 * ramp(t, s)); };
        // The extra half second keeps reports of the final position coming after the ramp ends.
        if (mode == "raise") return {[up](double t) { return std::pair{up(t), 0.0f}; }, s + 0.5};
        if (mode == "lower") return {[down](double t) { return std::pair{down(t), 0.0f}; }, s + 0.5};
        // With s = 1 the arm rises until 1.0, holds at 5 until 1.5, comes down by 2.5 and holds at
        // -10 until 3.0, which is 2 * s + 1.
        return {[up, down, s](double t) { return std::pair{t < s + 0.5 ? up(t) : down(t - s - 0.5), 0.0f}; },
                2 * s + 1.0};
    }
    fail("unknown mode \"" + mode + "\"");
}

struct Timed {
    double time;
    std::string text;
};

std::vector<Timed> read_replay(const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    std::vector<Timed> out;
    std::string line;
    int number_of_line = 0;
    while (std::getline(in, line)) {
        ++number_of_line;
        for (size_t i = 0; i < line.size(); ++i) {
            // A # starts a comment only at the start of the line or after a blank, so one inside a
            // word stays part of the message.
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.resize(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string time_text, method;
        // Blank and comment-only lines are skipped, yet still counted, so the line number in an
        // error matches the file.
        if (!(words >> time_text)) continue;
        words >> method;
        std::string message;
        std::getline(words >> std::ws, message);
        while (!message.empty() && (message.back() == ' ' || message.back() == '\r' || message.back() == '\t')) {
            message.pop_back();
        }
        const auto t = number(time_text);
        if (!t || *t < 0 || !known_method(method)) {
            fail(file + ":" + std::to_string(number_of_line) + ": expected \"TIME METHOD [MESSAGE]\" with one of the "
                 "six callback methods");
        }
        // "0.5 OnTilt 0|1|0|0" becomes time 0.5 and text "OnTilt 0|1|0|0". A method without a
        // message is stored without a trailing space.
        out.push_back({*t, message.empty() ? method : method + " " + message});
    }
    // Sending walks the list in time order. The sort is stable, so lines with equal times keep
    // their order in the file.
    std::stable_sort(out.begin(), out.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
    return out;
}

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Waits a short while for replies to what was sent last.
void wait_for_replies(Link& link, double seconds) {
    const auto start = Clock::now();
    // Runs for the full time even if a reply has come, since more may follow; a stop signal ends
    // it early.
    while (!g_stop && since(start) < seconds) {
        link.read_replies();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void run_replay(const Options& o, Link& link) {
    if (o.mode.size() < 2) fail("replay needs FILE");
    // The file is read and checked before the clock starts, so parsing doesn't delay the first
    // lines and a bad line fails before anything is sent.
    const std::vector<Timed> lines = read_replay(o.mode[1]);
    const auto start = Clock::now();
    for (const Timed& l : lines) {
        // Each time is measured from the common start, not from the line before, so small delays
        // don't add up. Replies are read while waiting.
        while (!g_stop && since(start) < l.time) {
            link.read_replies();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The lines are sorted, so once one lies past the limit the rest do too. A line exactly at
        // the limit is still sent.
        if (g_stop || (o.seconds >= 0 && l.time > o.seconds)) break;
        link.send(l.text);
    }
    wait_for_replies(link, 1.0);
}

void run_motion(const Options& o, Link& link) {
    const Motion motion = make_motion(o);
    // --seconds replaces the motion's own length, whether shorter or longer. If both are negative,
    // as for a plain still or swing, the loop runs until a signal.
    const double stop_at = o.seconds >= 0 ? o.seconds : motion.length;
    const auto period = std::chrono::duration<double>(1.0 / o.rate);
    const auto start = Clock::now();
    auto next = start;
    float px = 0, py = 0;
    bool first = true;
    while (!g_stop) {
        const double t = since(start);
        if (stop_at >= 0 && t > stop_at) break;
        const auto [x, y] = motion.tilt(t);
        // A report carries the previous and current X, then the previous and current Y. The first
        // has no predecessor and repeats its own values, so it shows no movement: X going from 0
        // to 0.5 sends "0|0|0|0", then "0|0.5|0|0".
        if (first) {
            px = x;
            py = y;
            first = false;
        }
        link.send("OnTilt " + num_text(px) + "|" + num_text(x) + "|" + num_text(py) + "|" + num_text(y));
        px = x;
        py = y;
        link.read_replies();
        // Moves on from the last deadline rather than from now, so time spent sending doesn't
        // lower the rate. At 20 Hz the deadlines lie 50 ms apart; after a delay the sleep returns
        // at once until the loop has caught up.
        next += std::chrono::duration_cast<Clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    wait_for_replies(link, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse_args(argc, argv);
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    // Has to come before the first output. Line buffering shows each report at once even when
    // stdout is a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Link link(o.port, o.quiet);

    const std::string& mode = o.mode[0];
    if (mode == "replay") {
        run_replay(o, link);
    } else if (mode == "send") {
        if (o.mode.size() < 2 || !known_method(o.mode[1])) fail("send needs one of the six callback methods");
        std::string text = o.mode[1];
        // Joins words the shell split, with single spaces, so a message containing blanks needs no
        // quotes.
        for (size_t i = 2; i < o.mode.size(); ++i) text += " " + o.mode[i];
        link.send(text);
        wait_for_replies(link, 1.0);
    } else {
        // Other mode names end up here as well; make_motion rejects those it doesn't know.
        run_motion(o, link);
    }
    std::printf("sent %zu callbacks, received %zu vibration requests\n", link.sent(), link.vibrations());
    return 0;
}
