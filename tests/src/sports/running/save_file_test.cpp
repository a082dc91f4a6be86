// The running save file: where it lies, what it holds, and what a missing or
// damaged file gives.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/json_record.h"
#include "engine/storage/text_file.h"
#include "src/sports/running/SaveSystem.h"
#include "tests/support/headless_world.h"

namespace {

// Bytes come back exactly as stored, since both the open and the copy are binary. A file that
// cannot be opened gives an empty string, so a test that needs the file to exist has to check that
// itself.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folder first, because a stream does not create one and would fail silently. The
// temporary stream closes at the end of its statement, so the whole text is in the file before the
// caller goes on. An existing file is replaced.
void write_file(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(SaveFile, LiesInTheDataFolderWithTheTwoSlashesAsTheyStand) {
    wstest::HeadlessWorld hw;
    // Compared as text on purpose: two path objects are compared element by element, so "a//b" and
    // "a/b" would count as equal and the doubled slash would go unchecked.
    EXPECT_EQ(SaveSystem::SavePath().string(), hw.data_dir() + "/SaveData//Brantolex.txt");
}

TEST(SaveFile, RoundTripKeepsTheRecordAndWritesBase64OfOrderedJson) {
    wstest::HeadlessWorld hw;
    GameData d;
    d.totalCoins = 12345;
    d.totalScore = 1234.5f;
    d.chrIndex = 1;
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    const std::string text = file_text(SaveSystem::SavePath());
    const auto json = ws::base64_decode(text);
    ASSERT_TRUE(json.has_value()) << text;
    // The whole text is compared, so the field order, the absence of spaces and the two-element
    // arrays of a default record are all fixed here. 1234.5 is exact in binary, so it prints
    // without rounding digits.
    EXPECT_EQ(*json,
              "{\"totalCoins\":12345,\"totalScore\":1234.5,\"max\":[0,0],\"progress\":[0,0],"
              "\"currentProgress\":[0,0],\"reward\":[0,0],\"characterCost\":[0,0],\"RewardCount\":0,"
              "\"chrIndex\":1,\"missionType\":[\"\",\"\"]}");
    const GameData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.totalCoins, 12345);
    EXPECT_FLOAT_EQ(back.totalScore, 1234.5f);
    EXPECT_EQ(back.chrIndex, 1);
}

// The save file's text is built in storage kept for the launch, the same
// text the JSON library writes: distances of every size and form, signs,
// escapes in the reserved strings.
TEST(SaveFile, TheKeptTextIsTheJsonLibrarysText) {
    // Among these are negative zero, the largest float (3.4028235e38), a subnormal (7.0e-45) and
    // whole numbers beyond the range of an int, where a hand-written number formatter is most
    // likely to differ from the library.
    const float distances[] = {0.0f, -0.0f, 1234.5f, 0.1f, 3.0f, 1e-4f, 1.5e-5f, 123456.79f, 1e15f, 1.25e15f, 1e20f,
                               3.4028235e38f, 7.0e-45f, 0.33333334f, 100.0f, 2147483647.0f, 0.001f, 0.01f,
                               1e-5f, 2147483520.0f, 1e10f, 999999.94f, -1.5f, 1.0e-38f};
    for (const float m : distances) {
        GameData d;
        d.totalCoins = 2147483647;
        d.totalScore = m;
        d.max = {-1, 40000};
        // One string holds a quote, a backslash, a newline, a tab and a bare control byte, each
        // needing an escape; the other is a two-byte UTF-8 letter.
        d.missionType = {"a\"b\\c\n\t\x01", "\xc3\xa9"};
        const std::string expected = ws::base64_encode(ws::to_json_text(d));
        EXPECT_EQ(SaveSystem::EncodeKept(d), expected) << m << ": " << *ws::base64_decode(SaveSystem::EncodeKept(d));
        GameData back;
        // Of these distances only -1.5 may be refused, as a negative distance is no sound record.
        // -0.0f < 0.0f is false, so negative zero has to decode, and so does the -1 in max.
        ASSERT_TRUE(SaveSystem::Decode(SaveSystem::EncodeKept(d), back) || m < 0.0f) << m;
    }
    GameData d;
    d.totalScore = 12.5f;
    // EncodeKept returns a reference into the kept storage, so the next call overwrites this text;
    // a caller that needs it longer has to copy it. The second distance has more digits (1234.75
    // after 12.5), so the pointer check also covers a longer text.
    const std::string& first = SaveSystem::EncodeKept(d);
    const char* storage = first.data();
    d.totalScore = 1234.75f;
    EXPECT_EQ(SaveSystem::EncodeKept(d).data(), storage) << "the same storage, no new string";
}

TEST(SaveFile, AMissingFileGivesAFreshRecordSavedAtOnce) {
    wstest::HeadlessWorld hw;
    // Nothing here calls SavePlayer, so the file found at the end was written by the load itself.
    const GameData d = SaveSystem::LoadPlayer();
    EXPECT_EQ(d.totalCoins, 0);
    EXPECT_EQ(d.max, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(d.missionType, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(std::filesystem::exists(SaveSystem::SavePath()));
}

// Lists the set-aside files beside the save file, in no particular order. The error code makes a
// missing folder give an empty list instead of an exception, and rfind from position 0 means
// "starts with".
std::vector<std::filesystem::path> damaged_files() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(SaveSystem::SavePath().parent_path(), ec)) {
        if (e.path().filename().string().rfind("Brantolex.txt.damaged-", 0) == 0) out.push_back(e.path());
    }
    return out;
}

// Counts every captured warning, whatever its source, so a test clears the log after its own setup
// and before the call it measures.
size_t warnings() {
    size_t n = 0;
    for (const auto& line : ws::Log::lines()) n += line.level == ws::LogLevel::Warning;
    return n;
}

// Every file that decodes to no sound record starts the game (no abort),
// says one line, is kept whole under a dated name beside any older one, and
// leaves a good fresh file in its place.
TEST(SaveFile, AFileOfNoSoundRecordIsKeptAsideAndAFreshRecordUsed) {
    const auto json = [](const std::string& fields) { return ws::base64_encode("{" + fields + "}"); };
    // The numbers sit on either side of the limits. 1e300 fits a double but not a float;
    // 3.4028236e38 lies past the midpoint between the largest float and 2^128, so it rounds to
    // infinity; 2147483648 is one more than an int32 holds. An empty file counts as damaged,
    // unlike a missing one.
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {"not base64 at all!", "not Base64"},
        {ws::base64_encode("{\"totalCoins\":5,"), "cut-off JSON"},
        {json("\"totalCoins\":\"many\""), "a field of the wrong type"},
        {ws::base64_encode("[1,2,3]"), "not an object"},
        {json("\"totalCoins\":1,\"missionType\":[\"\xff\xfe\"]"), "not UTF-8"},
        {"", "empty"},
        {json(""), "the empty object"},
        {json("\"totalCoins\":4,\"totalScore\":1e999"), "a distance beyond a double (aborted the game)"},
        {json("\"totalCoins\":-1e999"), "coins beyond a double"},
        {json("\"totalCoins\":4,\"chrIndex\":1e999"), "a runner beyond a double"},
        {json("\"totalCoins\":4,\"totalScore\":1e300"), "a distance beyond a float (loaded as infinity)"},
        {json("\"totalCoins\":4,\"totalScore\":3.4028236e38"), "a distance that rounds beyond a float"},
        {json("\"totalCoins\":2147483648"), "coins beyond the purse"},
        {json("\"totalCoins\":-1"), "negative coins"},
        {json("\"totalCoins\":4,\"totalScore\":-5"), "a negative distance"},
        {json("\"totalCoins\":4,\"chrIndex\":99"), "no such runner"},
        {json("\"totalCoins\":4,\"chrIndex\":-1"), "a negative runner"},
        {json("\"totalCoins\":4.5"), "a fraction of a coin"},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that files set aside by an earlier case do not add to the
        // count of two below.
        wstest::HeadlessWorld hw;
        write_file(SaveSystem::SavePath().string() + ".damaged-20200101-000000", "an older damaged file");
        write_file(SaveSystem::SavePath(), c.text);
        ws::Log::clear_captured();
        const GameData d = SaveSystem::LoadPlayer();
        EXPECT_EQ(d.totalCoins, 0) << c.what;
        EXPECT_EQ(d.chrIndex, 0) << c.what;
        const auto kept = damaged_files();
        ASSERT_EQ(kept.size(), 2u) << c.what << ": the older one stays beside the new one";
        int whole = 0;
        // The older file's text equals none of the cases, so exactly one match means the new one
        // was kept byte for byte.
        for (const auto& k : kept) whole += file_text(k) == c.text;
        EXPECT_EQ(whole, 1) << c.what << ": kept whole";
        GameData fresh;
        // Decodes the file directly: another LoadPlayer would replace a bad file itself and hide
        // the failure.
        EXPECT_TRUE(SaveSystem::Decode(file_text(SaveSystem::SavePath()), fresh)) << c.what << ": a good file again";
        EXPECT_EQ(warnings(), 1u) << c.what;
    }
}

// A save file that is there but cannot be read is never written over: the
// game plays from a fresh record saved beside it, which later loads read.
TEST(SaveFile, AnUnreadableFileIsLeftAloneAndTheRecordSavedBeside) {
    for (const char* what : {"a folder in its place", "larger than the read limit"}) {
        wstest::HeadlessWorld hw;
        const std::filesystem::path path = SaveSystem::SavePath();
        std::filesystem::create_directories(path.parent_path());
        if (std::string(what) == "a folder in its place") {
            std::filesystem::create_directories(path);
        } else {
            std::ofstream(path, std::ios::binary) << "x";
            std::filesystem::resize_file(path, ws::kMaxTextFileBytes + 1); // sparse: no 64 MiB written
        }
        const auto before = std::filesystem::status(path).type();
        ws::Log::clear_captured();
        GameData d = SaveSystem::LoadPlayer();
        EXPECT_EQ(d.totalCoins, 0) << what;
        // Two saves with different coins: the final load has to give 5, which shows that the
        // second save replaced the first in the file beside, not just that one exists.
        d.totalCoins = 4;
        EXPECT_TRUE(SaveSystem::SavePlayer(d)) << what;
        d.totalCoins = 5;
        EXPECT_TRUE(SaveSystem::SavePlayer(d)) << what;
        EXPECT_EQ(std::filesystem::status(path).type(), before) << what << ": left as it was";
        // The size is asked of a regular file only, since for a folder its meaning is left to the
        // implementation.
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(path), ws::kMaxTextFileBytes + 1) << what;
        }
        EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 5) << what << ": the record beside it plays on";
        EXPECT_EQ(warnings(), 2u) << what << ": one line for loading, one for saving, however often";
        EXPECT_TRUE(damaged_files().empty()) << what;
    }
}

TEST(SaveFile, CoinsAndDistanceSaturateNeverWrap) {
    EXPECT_EQ(SaveSystem::AddCoins(2147483647, 1), 2147483647);
    EXPECT_EQ(SaveSystem::AddCoins(2147483600, 1000), 2147483647);
    // A negative amount does lower the coins, but stops at zero: 5 - 10 gives 0. Distance differs:
    // below, a negative or NaN amount leaves the 10 metres unchanged.
    EXPECT_EQ(SaveSystem::AddCoins(5, -10), 0);
    EXPECT_EQ(SaveSystem::AddCoins(5, 3), 8);
    EXPECT_EQ(SaveSystem::AddMetres(3.0e38f, 3.0e38f), std::numeric_limits<float>::max());
    EXPECT_EQ(SaveSystem::AddMetres(10.0f, -4.0f), 10.0f);
    EXPECT_EQ(SaveSystem::AddMetres(10.0f, std::numeric_limits<float>::quiet_NaN()), 10.0f);

    // The saturated distance is saved and read back as it is (its shortest
    // digits lie a little above it: the file was set aside as damaged).
    wstest::HeadlessWorld hw;
    GameData d;
    d.totalCoins = 2147483647;
    // The largest float is about 3.40282347e38 and its shortest digits are 3.4028235e38, slightly
    // more. A range check on the parsed double would refuse that, whereas rounding to float first
    // gives the same value back.
    d.totalScore = std::numeric_limits<float>::max();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    const GameData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.totalScore, std::numeric_limits<float>::max());
    EXPECT_EQ(back.totalCoins, 2147483647);
}

TEST(SaveFile, OrphanTemporariesOfDeadWritesAreRemoved) {
    wstest::HeadlessWorld hw;
    const std::filesystem::path folder = SaveSystem::SavePath().parent_path();
    // The number after "tmp-" is a process id. This one is far above what Linux hands out, so no
    // running process can own the file.
    const std::filesystem::path orphan = folder / ".Brantolex.txt.tmp-2147483646-1";
    const std::filesystem::path live = folder / (".Brantolex.txt.tmp-" + std::to_string(getpid()) + "-9");
    const std::filesystem::path other = folder / "notes.txt";
    write_file(orphan, "half a write");
    write_file(live, "a write under way");
    write_file(other, "not ours");
    // The load does the cleaning, even though there is no save file yet; its record is not needed
    // here.
    SaveSystem::LoadPlayer();
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(live)) << "this process's own";
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(SaveFile, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    wstest::HeadlessWorld hw;
    // One known field is enough for a sound record, while the empty object in the damaged cases is
    // not. The newline after the closing brace is inside the encoded text and has to be accepted
    // too.
    write_file(SaveSystem::SavePath(), ws::base64_encode("{\"totalCoins\":7,\"extra\":true}\n"));
    ws::Log::clear_captured();
    const GameData d = SaveSystem::LoadPlayer();
    EXPECT_EQ(d.totalCoins, 7);
    EXPECT_EQ(d.reward, (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(damaged_files().empty()) << "what it has is kept";
    EXPECT_EQ(warnings(), 1u) << "the missing distance and runner, in one line";
}

} // namespace
