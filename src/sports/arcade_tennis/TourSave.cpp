/*
 * Turns the tour's progress into JSON text and back, and guards the one file that holds it. load
 * reads the file and passes its text to from_text, which checks each field it uses before anything
 * reaches the caller. Text that fails the check is moved aside under a new name, and a fresh tour
 * is returned. When the file cannot be read or moved, a flag in the launch state is set, and save
 * then refuses to write. The flag therefore ties load and save together: load has to run first for
 * save to know that a file must be left alone.
 */
#include "src/sports/arcade_tennis/TourSave.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "engine/storage/text_file.h"
#include "src/platform/LaunchState.h"
#include "src/sports/arcade_tennis/TourBook.h"

namespace tour {

namespace {

using Json = nlohmann::ordered_json;

// 1 MiB, the bound load passes to the reader.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Set when this launch met a file it could not read: it is not written over.
bool& unreadable_this_launch() { return launch_state().arcade_tennis.unreadable; }

// The tour file sits beside the preference file, so switching the preference store moves the
// tour's data with it; a store with no file falls back to the engine's data folder.
std::filesystem::path data_folder() {
    const std::filesystem::path& prefs = ws::Preferences::current().file();
    if (!prefs.empty()) return prefs.parent_path();
    return ws::resolve_data_dir("");
}

// An integer field within [lo, hi]; a missing one keeps `value`.
std::string read_int(const Json& j, const char* key, int& value, long long lo, long long hi) {
    // A missing key is no error: the caller's value stays, which is how from_text keeps its
    // starting values.
    if (!j.contains(key)) return {};
    const Json& v = j.at(key);
    if (!v.is_number_integer()) return std::string("\"") + key + "\" is not a whole number";
    // The range is checked in the wide type before narrowing. Cast first, 4294967297 would turn
    // into 1 and pass.
    const long long n = v.get<long long>();
    if (n < lo || n > hi) return std::string("\"") + key + "\" is out of range";
    value = static_cast<int>(n);
    return {};
}

// The limit of 200 counts bytes, so accented letters use up more than one each. On failure the
// value may already have changed, which does no harm because from_text then drops its whole
// working copy.
std::string read_string(const Json& j, const char* key, std::string& value) {
    if (!j.contains(key)) return {};
    const Json& v = j.at(key);
    if (!v.is_string()) return std::string("\"") + key + "\" is not text";
    value = v.get<std::string>();
    if (value.size() > 200) return std::string("\"") + key + "\" is too long";
    return {};
}

std::string read_bool(const Json& j, const char* key, bool& value) {
    if (!j.contains(key)) return {};
    const Json& v = j.at(key);
    if (!v.is_boolean()) return std::string("\"") + key + "\" is not true or false";
    value = v.get<bool>();
    return {};
}

std::string stamp_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

bool TourProgress::owns(const std::string& id) const { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

// Also the base from_text fills in, so every default set here is what a file without that key
// loads as.
TourProgress fresh_progress() {
    TourProgress p;
    p.owned = {kStarter};
    p.equipped = kStarter;
    return p;
}

std::filesystem::path TourSave::path() { return data_folder() / kFolder / kFile; }

// The ordered JSON type writes keys in the order they are set here. Each key must match the one
// from_text reads: a misspelt one would load as its default without an error.
std::string TourSave::to_text(const TourProgress& p) {
    Json j;
    j["version"] = p.version;
    j["diamonds"] = p.diamonds;
    j["owned"] = p.owned;
    j["equipped"] = p.equipped;
    j["trophies"] = p.trophies;
    j["tournament"] = p.tournament;
    j["round"] = p.round;
    j["matchesWon"] = p.matches_won;
    j["matchesLost"] = p.matches_lost;
    Json last;
    last["played"] = p.last.played;
    last["won"] = p.last.won;
    last["tournament"] = p.last.tournament;
    last["round"] = p.last.round;
    last["opponent"] = p.last.opponent;
    last["pointsWon"] = p.last.points_won;
    last["pointsLost"] = p.last.points_lost;
    last["tournamentWon"] = p.last.tournament_won;
    // Made an array explicitly so that an empty report is written as [] and not as null, which
    // from_text would reject.
    Json lines = Json::array();
    for (const ReportLine& l : p.last.lines) lines.push_back({{"what", l.what}, {"diamonds", l.diamonds}});
    last["lines"] = lines;
    j["last"] = last;
    return j.dump(2) + "\n";
}

// Returns what is wrong, or an empty string when the text is good. All work happens in a local
// copy that is moved to out at the very end, so a failed check leaves out untouched.
std::string TourSave::from_text(const std::string& text, TourProgress& out) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception&) {
        return "it is not JSON";
    }
    if (!j.is_object()) return "it is not a JSON object";
    TourProgress p = fresh_progress();
    int version = 0;
    // Asked for separately because read_int lets a missing key pass.
    if (!j.contains("version")) return "it has no version";
    if (auto e = read_int(j, "version", version, 1, 1000); !e.empty()) return e;
    if (version != TourProgress::kVersion) return "its version " + std::to_string(version) + " is not known";
    std::string e;
    if (!(e = read_int(j, "diamonds", p.diamonds, 0, kMaxDiamonds)).empty()) return e;
    if (!(e = read_int(j, "tournament", p.tournament, 0, 1000000)).empty()) return e;
    if (!(e = read_int(j, "round", p.round, 0, kRounds - 1)).empty()) return e;
    if (!(e = read_int(j, "matchesWon", p.matches_won, 0, 100000000)).empty()) return e;
    if (!(e = read_int(j, "matchesLost", p.matches_lost, 0, 100000000)).empty()) return e;
    if (!(e = read_string(j, "equipped", p.equipped)).empty()) return e;
    if (j.contains("owned")) {
        const Json& owned = j.at("owned");
        if (!owned.is_array()) return "\"owned\" is not a list";
        // Drops the starter that came with the fresh progress, so the file's own order is kept; it
        // is put back below if the file lacks it.
        p.owned.clear();
        // Repeats are skipped along with unknown ids: a list of "mia", "mia" and an unknown name
        // ends as "ray", "mia".
        for (const Json& id : owned) {
            if (!id.is_string()) return "\"owned\" holds something that is not a name";
            // A character this build does not sell is passed over.
            if (find_character(id.get<std::string>()) && !p.owns(id.get<std::string>())) p.owned.push_back(id.get<std::string>());
        }
    }
    if (!p.owns(kStarter)) p.owned.insert(p.owned.begin(), kStarter);
    // Has to follow the owned list, since it tests against it. An equipped character that is
    // unknown or not owned is replaced by the starter and does not make the file damaged.
    if (!find_character(p.equipped) || !p.owns(p.equipped)) p.equipped = kStarter;
    if (j.contains("trophies")) {
        const Json& trophies = j.at("trophies");
        if (!trophies.is_array()) return "\"trophies\" is not a list";
        for (const Json& t : trophies) {
            // The type test must come first: get on a value that is not a number throws, and only
            // the parse above is inside a try.
            if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() > 1000000) {
                return "\"trophies\" holds something that is not a tournament number";
            }
            p.trophies.push_back(static_cast<int>(t.get<long long>()));
        }
    }
    if (j.contains("last")) {
        const Json& last = j.at("last");
        if (!last.is_object()) return "\"last\" is not a record";
        LastMatch& m = p.last;
        if (!(e = read_bool(last, "played", m.played)).empty()) return e;
        if (!(e = read_bool(last, "won", m.won)).empty()) return e;
        if (!(e = read_bool(last, "tournamentWon", m.tournament_won)).empty()) return e;
        if (!(e = read_int(last, "tournament", m.tournament, 0, 1000000)).empty()) return e;
        if (!(e = read_int(last, "round", m.round, 0, kRounds - 1)).empty()) return e;
        if (!(e = read_int(last, "pointsWon", m.points_won, 0, 1000)).empty()) return e;
        if (!(e = read_int(last, "pointsLost", m.points_lost, 0, 1000)).empty()) return e;
        if (!(e = read_string(last, "opponent", m.opponent)).empty()) return e;
        if (last.contains("lines")) {
            const Json& lines = last.at("lines");
            // Bounds the report; diamonds_for makes at most five lines for a match.
            if (!lines.is_array() || lines.size() > 16) return "\"last.lines\" is not a short list";
            for (const Json& l : lines) {
                if (!l.is_object()) return "\"last.lines\" holds something that is not a line";
                ReportLine line;
                if (!(e = read_string(l, "what", line.what)).empty()) return e;
                if (!(e = read_int(l, "diamonds", line.diamonds, 0, kMaxDiamonds)).empty()) return e;
                m.lines.push_back(std::move(line));
            }
        }
    }
    out = std::move(p);
    return {};
}

TourProgress TourSave::load() {
    const std::filesystem::path file = path();
    std::error_code ec;
    // Only a certain absence counts as a new player. If the check itself fails, the code goes on
    // to the read, so a file that may exist is not taken for a missing one.
    if (!std::filesystem::exists(file, ec) && !ec) return fresh_progress();
    const ws::TextFileRead read = ws::read_text_file_bounded(file, kMaxFileBytes);
    if (read.status != ws::TextFileRead::Status::Ok) {
        // Logs the error only the first time; later loads in the same launch stay quiet.
        if (!unreadable_this_launch()) {
            ws::Log::error("Arcade tour: cannot read " + file.string() + " (" + read.reason +
                           "); the tour runs in memory and the file is left as it is");
        }
        unreadable_this_launch() = true;
        return fresh_progress();
    }
    TourProgress progress;
    const std::string wrong = from_text(read.text, progress);
    if (wrong.empty()) return progress;
    std::filesystem::path aside = file;
    aside += ".damaged-" + stamp_now();
    // A second damaged file within the same second gets "-2", then "-3" and so on. The search
    // matters because a POSIX rename replaces an existing target, which would destroy the earlier
    // copy. Each pass starts again from the plain name, so suffixes do not pile up.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".damaged-" + stamp_now() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    // If the move fails, the damaged file is still the only copy, so the flag is set to stop save
    // from replacing it. After a successful move the flag is left alone and save may create a new
    // file.
    if (ec) {
        ws::Log::warning("Arcade tour: " + file.string() + " is damaged (" + wrong + ") and cannot be moved aside (" +
                         ec.message() + "); the tour runs in memory and the file is left as it is");
        unreadable_this_launch() = true;
    } else {
        ws::Log::warning("Arcade tour: " + file.string() + " is damaged (" + wrong + "); it is kept as " +
                         aside.string() + " and a fresh tour starts");
    }
    return fresh_progress();
}

// The flag is tested before any folder or file is touched. The folder is ensured next, because on
// a first launch it may not exist yet.
bool TourSave::save(const TourProgress& progress) {
    if (unreadable_this_launch()) return false;
    const std::filesystem::path file = path();
    if (!ws::ensure_directory(file.parent_path())) return false;
    return ws::write_text_file(file, to_text(progress));
}

} // namespace tour
