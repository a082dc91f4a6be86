#pragma once
// The tour's saved progress: diamonds, the characters owned and the one
// equipped, the trophies won, where the player stands in the current
// tournament, and the report of the last tour match (which the result
// screen shows). One JSON file of its own in the data folder,
// SaveData/ArcadeTour.json, with a version number; written by a temporary
// file, fsync and rename, so a crash leaves the old file or the new one.
//
// A file that cannot be understood (not JSON, a number out of range, a
// field of the wrong type, an unknown version) is kept aside whole as
// ArcadeTour.json.damaged-YYYYMMDD-HHMMSS with one warning, and a fresh
// tour starts. A file that cannot be read at all is never written over:
// the tour runs in memory for this launch.

#include <filesystem>
#include <string>
#include <vector>

namespace tour {

struct ReportLine {
    std::string what;
    int diamonds = 0;
};

struct LastMatch {
    bool played = false;
    bool won = false;
    int tournament = 0;
    int round = 0;
    std::string opponent;
    int points_won = 0;
    int points_lost = 0;
    bool tournament_won = false;
    std::vector<ReportLine> lines;
};

struct TourProgress {
    static constexpr int kVersion = 1;
    int version = kVersion;
    int diamonds = 0;
    std::vector<std::string> owned;
    std::string equipped;
    std::vector<int> trophies; // tournament numbers won, in order (a tournament may be won again)
    int tournament = 0;        // 0.. : the series repeats after its last
    int round = 0;             // 0 quarter-final, 1 semi-final, 2 final
    int matches_won = 0;
    int matches_lost = 0;
    LastMatch last;

    bool owns(const std::string& id) const;
};

// A new player's tour: the starter character owned and equipped.
TourProgress fresh_progress();

class TourSave {
public:
    static constexpr const char* kFolder = "SaveData";
    static constexpr const char* kFile = "ArcadeTour.json";
    static constexpr int kMaxDiamonds = 1000000000;

    // The file in the data folder of the current preference store.
    static std::filesystem::path path();

    // Loads the progress (fresh when there is none or it is damaged).
    static TourProgress load();
    // Writes it; false (and one error line) when it cannot, or when the file
    // on disk could not be read this launch (it is then left alone).
    static bool save(const TourProgress& progress);

    // For tests: the text of a progress as the file holds it, and the check
    // a loaded file passes (empty: good; else what is wrong).
    static std::string to_text(const TourProgress& progress);
    static std::string from_text(const std::string& text, TourProgress& out);
};

} // namespace tour
