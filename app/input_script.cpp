#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"

namespace app {

namespace {

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

bool parse_number(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

bool parse_float(const std::string& s, float& out) {
    double d = 0;
    if (!parse_number(s, d)) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool parse_int(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The rest of the line after the first `n` words, trimmed.
std::string rest_after_words(const std::string& line, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    const size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) {
        return {};
    }
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}

std::optional<std::string> parse_line(const std::string& line, ScriptEvent& e) {
    const std::vector<std::string> w = split_words(line);
    if (!parse_number(w[0], e.time) || e.time < 0) {
        return "the line must start with a time in seconds, not \"" + w[0] + "\"";
    }
    if (w.size() < 2) {
        return "a command must follow the time";
    }
    const std::string& cmd = w[1];
    auto need = [&](size_t n, const char* usage) -> std::optional<std::string> {
        if (w.size() != n) {
            return std::string("expected \"") + usage + "\"";
        }
        return std::nullopt;
    };
    if (cmd == "key") {
        if (auto err = need(4, "TIME key down|up NAME")) return err;
        if (w[2] != "down" && w[2] != "up") return "key needs down or up, not \"" + w[2] + "\"";
        e.kind = w[2] == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
        e.key = ws::key_from_name(w[3]);
        if (e.key == ws::KeyCode::None) return "unknown key name \"" + w[3] + "\"";
        return std::nullopt;
    }
    if (cmd == "touch") {
        if (auto err = need(6, "TIME touch begin|move|end ID X Y")) return err;
        e.kind = ScriptEvent::Kind::Touch;
        if (w[2] == "begin") e.phase = ws::TouchPhase::Began;
        else if (w[2] == "move") e.phase = ws::TouchPhase::Moved;
        else if (w[2] == "end") e.phase = ws::TouchPhase::Ended;
        else return "touch needs begin, move or end, not \"" + w[2] + "\"";
        if (!parse_int(w[3], e.finger) || e.finger < 0) return "bad touch id \"" + w[3] + "\"";
        if (!parse_float(w[4], e.x) || !parse_float(w[5], e.y)) return "touch needs X and Y in pixels";
        return std::nullopt;
    }
    if (cmd == "tap") {
        if (auto err = need(4, "TIME tap X Y")) return err;
        e.kind = ScriptEvent::Kind::Tap;
        if (!parse_float(w[2], e.x) || !parse_float(w[3], e.y)) return "tap needs X and Y in pixels";
        return std::nullopt;
    }
    if (cmd == "click" || cmd == "gaze") {
        if (auto err = need(3, cmd == "click" ? "TIME click PATH" : "TIME gaze PATH|none")) return err;
        e.kind = cmd == "click" ? ScriptEvent::Kind::Click : ScriptEvent::Kind::Gaze;
        e.text = w[2];
        return std::nullopt;
    }
    if (cmd == "watch") {
        if (w.size() < 3) return "expected \"TIME watch METHOD [MESSAGE]\"";
        e.kind = ScriptEvent::Kind::Watch;
        e.text = w[2];
        e.text2 = rest_after_words(line, 3);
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
            if (w.size() != 2) return std::string("\"") + s.name + "\" takes nothing after it";
            e.kind = s.kind;
            return std::nullopt;
        }
    }
    return "unknown command \"" + cmd + "\"";
}

} // namespace

ParsedScript parse_input_script(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A '#' starts a comment, except inside a watch message (tilt texts
        // never hold one, but paths might): only " #" or a leading '#'.
        std::string line = raw;
        const size_t hash = line.find('#');
        if (hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t')) {
            line = line.substr(0, hash);
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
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
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return out;
}

void ScriptPlayer::apply_due(double until, ws::World& world, const ScriptHooks& hooks) {
    while (next_ < events_.size() && events_[next_].time <= until + 1e-9) {
        apply(events_[next_++], world, hooks);
    }
}

void ScriptPlayer::apply(const ScriptEvent& e, ws::World& world, const ScriptHooks& hooks) {
    ws::Input* input = ws::Input::of(world);
    using K = ScriptEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
        if (input) input->queue_key(e.key, e.kind == K::KeyDown);
        break;
    case K::Touch:
        if (input) input->queue_touch(e.finger, e.phase, {e.x, e.y});
        break;
    case K::Tap:
        if (input) {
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
}

} // namespace app
