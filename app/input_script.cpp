/*
 * Turns the text of an input script into timed events and plays them into a world as its clock
 * advances. Parsing cuts the text into lines, drops comments and blanks, checks each remaining
 * line in full and stops at the first error, so a run starts with events whose form has been
 * checked. The events are then sorted by time, which the player relies on: it walks them with one
 * index and stops at the first that is not due. Keys, buttons and touches go to the input system's
 * queues, world commands act directly, and the rest goes through hooks that may be unset. Label
 * dumps go to the log.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/GestureService.h"
#include "src/platform/WatchProtocol.h"

namespace app {

namespace {

// Blanks between words: every character that a stream read treats as one,
// so a line of only a form feed or vertical tab is blank, not a line with no
// words.
constexpr const char* kBlanks = " \t\r\n\v\f";

// strchr also matches the terminating zero of kBlanks, so without the second test a NUL byte in a
// script would count as a blank.
bool is_blank(char c) { return std::strchr(kBlanks, c) != nullptr && c != '\0'; }

// Runs of blanks separate words and give no empty ones. After the last word `pos` may be npos; the
// next search then finds nothing and ends the loop.
std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = s.find_first_not_of(kBlanks, pos)) != std::string::npos) {
        const size_t end = s.find_first_of(kBlanks, pos);
        out.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
    return out;
}

// A word quoted in a message: a hostile script may hold a 10 MB one.
std::string quoted(const std::string& word) { return "\"" + ws::Log::excerpt(word) + "\""; }

// A finite number, written wholly in decimal ("nan", "inf" and "1e999" are
// refused: a NaN time would never fall due and stop every later event).
bool parse_number(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The end check refuses trailing characters, as in "1.5s", and the error code refuses values
    // too large for a double. isfinite is still needed because from_chars reads "inf" and "nan"
    // without an error.
    return ec == std::errc() && p == e && std::isfinite(out);
}

// A pixel coordinate: finite and within the largest screen the program
// opens, with as much again on each side for a finger that slides off it.
bool parse_pixel(const std::string& s, float& out) {
    double d = 0;
    // The accepted range is -16384 to 32768, both ends included. The test is made on the double,
    // before narrowing, and `out` keeps its old value when the word is refused.
    if (!parse_number(s, d) || d < -kMaxScriptPixel || d > 2.0 * kMaxScriptPixel) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// The whole word must be a decimal integer that fits an int: "7x" fails the end check and
// "99999999999" fails with an out-of-range error.
bool parse_int(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The rest of the line after the first `n` words, trimmed.
std::string rest_after_words(const std::string& line, size_t n) {
    // Each pass steps over one word and leaves `pos` on the blank after it. For "4.0 watch OnTilt
    // 0|5.5|0|5.5" and n = 3, `pos` goes 3, 9, 16, and the rest starts at 17. Blanks inside the
    // rest are kept as written, which joining split words would lose.
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(kBlanks, pos);
        pos = line.find_first_of(kBlanks, pos);
        // The line ended with or before the nth word, so nothing follows it.
        if (pos == std::string::npos) {
            return {};
        }
    }
    const size_t start = line.find_first_not_of(kBlanks, pos);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = line.find_last_not_of(kBlanks);
    return line.substr(start, end - start + 1);
}

std::string pixel_usage(const char* command) {
    return std::string(command) + " needs X and Y in pixels, from " + std::to_string(-kMaxScriptPixel) + " to " +
           std::to_string(2 * kMaxScriptPixel);
}

// Returns the message for the player, or nullopt when the line is good. On an error `e` may be
// partly filled, so the caller must drop it.
std::optional<std::string> parse_line(const std::string& line, ScriptEvent& e) {
    const std::vector<std::string> w = split_words(line);
    if (w.empty()) {
        return "a blank line cannot hold an event"; // callers skip blank lines
    }
    if (!parse_number(w[0], e.time) || e.time < 0) {
        return "the line must start with a time of 0 seconds or more, not " + quoted(w[0]);
    }
    if (w.size() < 2) {
        return "a command must follow the time";
    }
    const std::string& cmd = w[1];
    // `n` counts every word, the time and the command included: "1.2 tap 320 200" is 4. An exact
    // count also means that a path or file name given to these commands cannot contain blanks.
    auto need = [&](size_t n, const char* usage) -> std::optional<std::string> {
        if (w.size() != n) {
            return std::string("expected \"") + usage + "\"";
        }
        return std::nullopt;
    };
    if (cmd == "key" || cmd == "pad") {
        // A press or release: "key down|up NAME", "pad down|up BUTTON".
        const bool key = cmd == "key";
        if (auto err = need(4, key ? "TIME key down|up NAME" : "TIME pad down|up BUTTON")) return err;
        if (w[2] != "down" && w[2] != "up") return cmd + " needs down or up, not " + quoted(w[2]);
        const bool down = w[2] == "down";
        using K = ScriptEvent::Kind;
        e.kind = key ? (down ? K::KeyDown : K::KeyUp) : (down ? K::PadDown : K::PadUp);
        if (key) e.key = ws::key_from_name(w[3]);
        else e.pad = ws::pad_button_from_name(w[3]);
        // The name lookups give None for a name they do not know, so None is treated as an error
        // here and does not reach the input queues from a script.
        if (key && e.key == ws::KeyCode::None) return "unknown key name " + quoted(w[3]);
        if (!key && e.pad == ws::PadButton::None) return "unknown gamepad button " + quoted(w[3]);
        return std::nullopt;
    }
    if (cmd == "touch") {
        if (auto err = need(6, "TIME touch begin|move|end ID X Y")) return err;
        e.kind = ScriptEvent::Kind::Touch;
        if (w[2] == "begin") e.phase = ws::TouchPhase::Began;
        else if (w[2] == "move") e.phase = ws::TouchPhase::Moved;
        else if (w[2] == "end") e.phase = ws::TouchPhase::Ended;
        else return "touch needs begin, move or end, not " + quoted(w[2]);
        // Ids are zero or more. A tap is played as finger 0, so a script that holds touch 0 down
        // while it taps uses the same id twice.
        if (!parse_int(w[3], e.finger) || e.finger < 0) return "bad touch id " + quoted(w[3]);
        if (!parse_pixel(w[4], e.x) || !parse_pixel(w[5], e.y)) return pixel_usage("touch");
        return std::nullopt;
    }
    if (cmd == "tap") {
        if (auto err = need(4, "TIME tap X Y")) return err;
        e.kind = ScriptEvent::Kind::Tap;
        if (!parse_pixel(w[2], e.x) || !parse_pixel(w[3], e.y)) return pixel_usage("tap");
        return std::nullopt;
    }
    if (cmd == "click" || cmd == "gaze") {
        if (auto err = need(3, cmd == "click" ? "TIME click PATH" : "TIME gaze PATH|none")) return err;
        e.kind = cmd == "click" ? ScriptEvent::Kind::Click : ScriptEvent::Kind::Gaze;
        // The word "none" is not special here; it is passed on as text and the gaze hook gives it
        // its meaning.
        e.text = w[2];
        return std::nullopt;
    }
    if (cmd == "watch") {
        // A minimum instead of an exact count, because the message is optional and may itself
        // contain blanks. It is taken from the raw line for the same reason.
        if (w.size() < 3) return "expected \"TIME watch METHOD [MESSAGE]\"";
        e.kind = ScriptEvent::Kind::Watch;
        e.text = w[2];
        e.text2 = rest_after_words(line, 3);
        // Checked as the companion's datagrams are, so a bad tilt is told
        // with its line now rather than dropped quietly mid-run.
        if (const auto drop = platform::check_watch_callback(e.text, e.text2)) {
            return quoted(e.text2.empty() ? e.text : e.text + " " + e.text2) + " is not a watch callback (" +
                   std::string(platform::watch_drop_name(*drop)) + ")";
        }
        return std::nullopt;
    }
    if (cmd == "screenshot") {
        if (auto err = need(3, "TIME screenshot FILE")) return err;
        e.kind = ScriptEvent::Kind::Screenshot;
        e.text = w[2];
        return std::nullopt;
    }
    struct Simple {
        const char* name;
        ScriptEvent::Kind kind;
    };
    static const Simple simple[] = {{"pause", ScriptEvent::Kind::Pause},
                                    {"resume", ScriptEvent::Kind::Resume},
                                    {"quit", ScriptEvent::Kind::Quit},
                                    {"dump", ScriptEvent::Kind::Dump}};
    for (const Simple& s : simple) {
        if (cmd == s.name) {
            // The one-word commands refuse extra words, so "3 quit now" is an error and not a
            // quit.
            if (w.size() != 2) return std::string("\"") + s.name + "\" takes nothing after it";
            e.kind = s.kind;
            return std::nullopt;
        }
    }
    return "unknown command " + quoted(cmd);
}

} // namespace

// On an error the events parsed so far stay in the result, unsorted, so callers must look at
// `error` before they use `events`.
ParsedScript parse_input_script(std::string_view text) {
    ParsedScript out;
    if (text.size() > kMaxScriptBytes) {
        out.error = ScriptError{0, "the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes"};
        return out;
    }
    int number = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // Without a newline `nl` is npos and substr takes all that is left, so a last line needs
        // no line break. A final newline leaves `text` empty and adds no extra line.
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the line in an editor.
        ++number;
        // Checked on the view, before the line is copied and split into words.
        if (raw.size() > kMaxScriptLineBytes) {
            out.error = ScriptError{number, "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes"};
            return out;
        }
        // A '#' starts a comment, except inside a watch message (tilt texts
        // never hold one, but paths might): only after a blank or at the start.
        std::string line(raw);
        const size_t hash = line.find('#');
        // The test for 0 must come first, since the other reads the character before the '#'. "1.2
        // tap 3 4 # go" is cut after the blank, while "/Canvas/A#1" stays whole.
        if (hash != std::string::npos && (hash == 0 || is_blank(line[hash - 1]))) {
            line.resize(hash);
        }
        if (line.find_first_not_of(kBlanks) == std::string::npos) {
            continue;
        }
        ScriptEvent e;
        e.line = number;
        if (auto err = parse_line(line, e)) {
            out.error = ScriptError{number, *err};
            return out;
        }
        out.events.push_back(std::move(e));
    }
    // Lines may stand in any order of time. The sort must be stable: a key down and a key up both
    // at 0.5 have to play in the order they were written.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return out;
}

// `until` is expected to grow from call to call. The headless run passes the clock the next frame
// will have and calls this before the step, so an event is queued ahead of the frame it falls in.
void ScriptPlayer::apply_due(double until, ws::World& world, const ScriptHooks& hooks) {
    // The small tolerance is for rounding: a sum of frame times can land a hair below the time
    // written in the script, which would delay the event by a whole frame.
    while (next_ < events_.size() && events_[next_].time <= until + 1e-9) {
        apply(events_[next_++], world, hooks);
    }
}

// Without an input system, key, button and touch events are dropped silently. An unset click or
// gaze hook is passed over in the same way, while a missing watch or screenshot hook leaves a
// warning.
void ScriptPlayer::apply(const ScriptEvent& e, ws::World& world, const ScriptHooks& hooks) {
    ws::Input* input = ws::Input::of(world);
    using K = ScriptEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
        if (input) input->queue_key(e.key, e.kind == K::KeyDown);
        break;
    case K::PadDown:
    case K::PadUp:
        if (input) input->queue_pad_button(e.pad, e.kind == K::PadDown);
        break;
    case K::Touch:
        if (input) input->queue_touch(e.finger, e.phase, {e.x, e.y});
        break;
    case K::Tap:
        if (input) {
            // Both halves of the tap are queued in one call, at the same point, so no frame runs
            // between them.
            input->queue_touch(0, ws::TouchPhase::Began, {e.x, e.y});
            input->queue_touch(0, ws::TouchPhase::Ended, {e.x, e.y});
        }
        break;
    case K::Click:
        if (hooks.click) hooks.click(e.text);
        break;
    case K::Gaze:
        if (hooks.gaze) hooks.gaze(e.text);
        break;
    case K::Watch:
        if (hooks.watch) hooks.watch(e.text, e.text2);
        else ws::Log::warning("script line " + std::to_string(e.line) + ": no watch service is running");
        break;
    case K::Pause: world.set_application_paused(true); break;
    case K::Resume: world.set_application_paused(false); break;
    case K::Quit: world.quit(); break;
    case K::Screenshot:
        if (hooks.screenshot) hooks.screenshot(e.text);
        else ws::Log::warning("screenshot " + e.text + ": no window to take it from in a headless run");
        break;
    case K::Dump: dump_labels(world); break;
    }
}

namespace {
// Keeps each label to one log line. A carriage return is dropped, so "A\r\nB" and "A\nB" both come
// out as A, a backslash, an n and B.
std::string one_line(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}
} // namespace

void dump_labels(ws::World& world) {
    for (const auto& o : world.objects()) {
        // The list may hold empty slots and objects already marked destroyed; these tests must
        // come before the object is asked for its texts.
        if (!o || o->is_destroyed() || !o->active_in_hierarchy()) {
            continue;
        }
        for (ws::Text* t : o->get_components<ws::Text>()) {
            if (!t->enabled()) {
                continue;
            }
            ws::Log::debug("label " + o->transform().path() + " = " + one_line(t->text));
        }
    }
    // The watch status overlay is hidden outside test mode; its texts are
    // kept up to date all the same.
    for (Watch_Controller* wc : world.find_objects_of_type<Watch_Controller>()) {
        const std::string path = wc->game_object().transform().path();
        ws::Log::debug("watch " + path + " status = " + one_line(wc->status_text()));
        ws::Log::debug("watch " + path + " values = " + one_line(wc->values_text()));
    }
    // Null when the world has no gesture service; the link line is then left out.
    if (const auto* service = world.system<platform::GestureService>()) {
        ws::Log::debug("watch link: " + service->stats_text());
    }
}

} // namespace app
