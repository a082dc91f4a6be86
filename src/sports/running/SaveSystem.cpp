#include "src/sports/running/SaveSystem.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preferences.h"
#include "engine/storage/text_file.h"
#include "src/platform/LaunchState.h"

namespace {

// One line per problem and launch: the same words are not said again.
void say_once(const std::string& line) {
    std::vector<std::string>& said = launch_state().running.saveFileNotes;
    if (std::find(said.begin(), said.end(), line) != said.end()) return;
    said.push_back(line);
    ws::Log::warning(line);
}

// Checks the fields a record cannot do without before they are read into
// numbers of the record's types (where an out-of-range or non-finite value
// would be cut or made infinite without a word).
// A record that lacks some of the purse, the distance and the runner keeps
// what it has (the missing ones start from their defaults, said in `note`);
// one that has none of them holds nothing of a player's.
bool check_fields(const ws::OrderedJson& json, std::string& why, std::string& note) {
    int present = 0;
    for (const char* field : {"totalCoins", "totalScore", "chrIndex"}) {
        if (json.contains(field)) {
            ++present;
        } else {
            note += (note.empty() ? "field '" : ", '") + std::string(field) + "'";
        }
    }
    if (present == 0) {
        why = "it holds none of the purse, the distance or the runner";
        return false;
    }
    if (!note.empty()) note += " missing: starting from 0";
    static const ws::OrderedJson kZero = 0;
    const ws::OrderedJson& coins = json.contains("totalCoins") ? json["totalCoins"] : kZero;
    if (!coins.is_number_integer() || coins.get<std::int64_t>() < 0 ||
        coins.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max() ||
        (coins.is_number_unsigned() &&
         coins.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))) {
        why = "field 'totalCoins' is not a whole number of coins from 0 to 2147483647";
        return false;
    }
    const ws::OrderedJson& score = json.contains("totalScore") ? json["totalScore"] : kZero;
    // The largest float is written by its shortest digits (3.4028235e+38),
    // a little above its exact value: what still rounds to it is a distance.
    const double kBeyondFloat = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (!score.is_number() || !std::isfinite(score.get<double>()) || score.get<double>() < 0.0 ||
        score.get<double>() >= kBeyondFloat) {
        why = "field 'totalScore' is not a finite distance of 0 or more";
        return false;
    }
    const ws::OrderedJson& runner = json.contains("chrIndex") ? json["chrIndex"] : kZero;
    if (!runner.is_number_integer() || runner.get<std::int64_t>() < 0 ||
        runner.get<std::int64_t>() >= SaveSystem::kRunners) {
        why = "field 'chrIndex' is not a runner (0 or 1)";
        return false;
    }
    return true;
}

} // namespace

std::string SaveSystem::DataFolder() {
    const std::filesystem::path& prefs = ws::Preferences::current().file();
    if (!prefs.empty()) {
        return prefs.parent_path().string();
    }
    return ws::resolve_data_dir("").string();
}

// Joined as strings because directory and fileName both begin with a slash; on POSIX systems the
// path operator / would take such a part as absolute and drop the data folder.
std::filesystem::path SaveSystem::SavePath() { return DataFolder() + directory + fileName; }

std::filesystem::path SaveSystem::DamagedPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = SavePath().string() + kDamagedSuffix + "-" + stamp;
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

std::filesystem::path SaveSystem::PendingPath() { return SavePath().string() + kPendingSuffix; }

namespace {

// The record's compact JSON, keys in field order, as the JSON library
// writes it: integers as they are, a float by its shortest digits (a
// whole number with ".0", the exponent form below 1e-4 and from 1e15),
// strings with the library's escapes; appended to `out`.
struct KeptJson {
    std::string& out;
    bool first = true;

    void key(const char* name) {
        out += first ? "{\"" : ",\"";
        first = false;
        out += name;
        out += "\":";
    }
    void value(std::int32_t v) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    void value(float v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        // The float's shortest text (the library is given the double of
        // it), read into its digits and the place of its point.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        const char* p = buf;
        if (*p == '-') out += *p++;
        // Its significant digits, and n, the digits before the point: the
        // value is 0.digits x 10^n.
        char digits[64];
        int k = 0;
        int n = 0;
        bool seenPoint = false;
        for (; p < r.ptr && *p != 'e'; ++p) {
            if (*p == '.') {
                seenPoint = true;
            } else if (k > 0 || *p != '0') {
                digits[k++] = *p;
                if (!seenPoint) ++n;
            } else if (seenPoint) {
                --n; // a zero after the point, before the first digit
            }
        }
        if (k == 0) {
            out += "0.0";
            return;
        }
        int e10 = 0;
        if (p < r.ptr) std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), r.ptr, e10);
        n += e10;
        while (k > 1 && digits[k - 1] == '0') --k; // an integer's zeros: n holds them
        const int e = n - 1;                       // the exponent of the first digit
        constexpr int kMinExp = -4, kMaxExp = 15;
        if (k <= n && n <= kMaxExp) {
            out.append(digits, static_cast<size_t>(k));
            out.append(static_cast<size_t>(n - k), '0');
            out += ".0";
        } else if (0 < n && n <= kMaxExp) {
            out.append(digits, static_cast<size_t>(n));
            out += '.';
            out.append(digits + n, static_cast<size_t>(k - n));
        } else if (kMinExp < n && n <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-n), '0');
            out.append(digits, static_cast<size_t>(k));
        } else {
            out += digits[0];
            if (k > 1) {
                out += '.';
                out.append(digits + 1, static_cast<size_t>(k - 1));
            }
            out += e < 0 ? "e-" : "e+";
            const int a = e < 0 ? -e : e;
            if (a < 10) out += '0';
            value(static_cast<std::int32_t>(a));
        }
    }
    void value(const std::string& v) {
        out += '"';
        for (const char c : v) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
            }
        }
        out += '"';
    }
    template <typename T>
    void value(const std::vector<T>& v) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            value(v[i]);
        }
        out += ']';
    }
    template <typename T>
    void operator()(const char* name, const T& v) {
        key(name);
        value(v);
    }
};

} // namespace

std::string SaveSystem::Encode(const GameData& data) { return EncodeKept(data); }

const std::string& SaveSystem::EncodeKept(const GameData& data) {
    LaunchState::Running& kept = launch_state().running;
    kept.saveJson.clear();
    KeptJson json{kept.saveJson};
    // The field list takes a record it could fill; this writer only reads it.
    json_fields(json, const_cast<GameData&>(data));
    kept.saveJson += '}';
    kept.saveText.clear();
    ws::base64_encode(kept.saveJson, kept.saveText);
    return kept.saveText;
}

bool SaveSystem::Decode(const std::string& text, GameData& out) {
    std::string why;
    return Decode(text, out, why);
}

bool SaveSystem::Decode(const std::string& text, GameData& out, std::string& why) {
    const std::optional<std::string> bytes = ws::base64_decode(text);
    if (!bytes) {
        why = "it is not Base64";
        return false;
    }
    ws::OrderedJson json;
    try {
        json = ws::OrderedJson::parse(*bytes);
    } catch (const std::exception&) {
        // Not JSON, or a number beyond what a double holds (1e999).
        why = "it is not JSON of numbers in range";
        return false;
    }
    if (!json.is_object()) {
        why = "it is not a JSON object";
        return false;
    }
    std::string note;
    if (!check_fields(json, why, note)) return false;
    GameData parsed;
    if (const ws::JsonStatus status = ws::from_json_text(*bytes, parsed); !status) {
        why = status.error;
        return false;
    }
    out = std::move(parsed);
    if (!note.empty()) say_once("running save file: " + note);
    return true;
}

std::int32_t SaveSystem::AddCoins(std::int32_t purse, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(purse) + amount;
    if (sum < 0) return 0;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum);
}

float SaveSystem::AddMetres(float total, float metres) {
    const double sum = static_cast<double>(std::isfinite(total) ? total : 0.0f) +
                       static_cast<double>(std::isfinite(metres) && metres > 0.0f ? metres : 0.0f);
    if (!(sum > 0.0)) return 0.0f;
    return sum > std::numeric_limits<float>::max() ? std::numeric_limits<float>::max() : static_cast<float>(sum);
}

void SaveSystem::RemoveOrphanTemporaries() {
    const std::filesystem::path folder = DataFolder() + directory;
    const std::string prefix = "." + SavePath().filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    for (const std::filesystem::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // ".Brantolex.txt.tmp-PID-N": a write of a live process is left alone.
        const std::string rest = name.substr(prefix.size());
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid == static_cast<long>(getpid())) continue;
        if (pid > 0 && std::filesystem::exists("/proc/" + std::to_string(pid), ec)) continue;
        std::error_code gone;
        std::filesystem::remove(e.path(), gone);
    }
}

bool SaveSystem::SavePlayer(const GameData& data) {
    if (!ws::ensure_directory(DataFolder() + directory)) {
        return false;
    }
    const std::filesystem::path path = SavePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const ws::TextFileRead read = ws::read_text_file_bounded(path, ws::kMaxTextFileBytes);
        if (read.status != ws::TextFileRead::Status::Ok) {
            // Whatever it holds is not ours to destroy: the record goes beside it.
            say_once("running save file " + path.string() + " cannot be read (" + read.reason +
                     "); it is left as it is and the record is saved to " + PendingPath().string());
            return ws::write_text_file(PendingPath(), EncodeKept(data));
        }
    }
    return ws::write_text_file(path, EncodeKept(data));
}

GameData SaveSystem::LoadPlayer() {
    RemoveOrphanTemporaries();
    const std::filesystem::path path = SavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        GameData fresh;
        SavePlayer(fresh);
        return fresh;
    }
    const ws::TextFileRead read = ws::read_text_file_bounded(path, ws::kMaxTextFileBytes);
    GameData data;
    std::string why;
    if (read.status != ws::TextFileRead::Status::Ok) {
        // Unreadable: left alone; the record saved beside it, if any, plays on.
        say_once("running save file " + path.string() + " cannot be read (" + read.reason +
                 "); it is left as it is and the game keeps its record in " + PendingPath().string());
        const ws::TextFileRead pending = ws::read_text_file_bounded(PendingPath(), ws::kMaxTextFileBytes);
        if (pending.status == ws::TextFileRead::Status::Ok && Decode(pending.text, data, why)) return data;
        return GameData{};
    }
    if (Decode(read.text, data, why)) {
        return data;
    }
    // Keep the damaged file for whoever wants to look at it, and start over.
    const std::filesystem::path aside = DamagedPath();
    std::filesystem::rename(path, aside, ec);
    say_once("running save file " + path.string() + " cannot be used (" + why + "); it is kept as " +
             aside.string() + (ec ? " (moving it failed: " + ec.message() + ")" : std::string()) +
             " and a fresh record is used");
    GameData fresh;
    if (!ec) {
        SavePlayer(fresh);
    }
    return fresh;
}
