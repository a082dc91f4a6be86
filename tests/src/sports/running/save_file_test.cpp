// The running save file: where it lies, what it holds, and what a missing or
// damaged file gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/base64.h"
#include "src/sports/running/SaveSystem.h"
#include "tests/support/headless_world.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison with the damaged texts
// needs. A file that cannot be opened gives an empty string.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& text) {
    // A new data folder need not contain SaveData yet, and opening the stream would fail without
    // it.
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(p, std::ios::binary) << text;
}

TEST(SaveFile, LiesInTheDataFolderWithTheTwoSlashesAsTheyStand) {
    wstest::HeadlessWorld hw;
    // Compared as strings, because two filesystem paths that differ only in a doubled slash count
    // as equal.
    EXPECT_EQ(SaveSystem::SavePath().string(), hw.data_dir() + "/SaveData//Brantolex.txt");
}

TEST(SaveFile, RoundTripKeepsTheRecordAndWritesBase64OfOrderedJson) {
    wstest::HeadlessWorld hw;
    GameData d;
    d.totalCoins = 12345;
    // 1234.5 is exact in binary floating point, so the JSON text has no rounding digits.
    d.totalScore = 1234.5f;
    d.chrIndex = 1;
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    const std::string text = file_text(SaveSystem::SavePath());
    const auto json = ws::base64_decode(text);
    ASSERT_TRUE(json.has_value()) << text;
    // The whole text is compared, which fixes the order of the keys and also that untouched fields
    // are written with their defaults.
    EXPECT_EQ(*json,
              "{\"totalCoins\":12345,\"totalScore\":1234.5,\"max\":[0,0],\"progress\":[0,0],"
              "\"currentProgress\":[0,0],\"reward\":[0,0],\"characterCost\":[0,0],\"RewardCount\":0,"
              "\"chrIndex\":1,\"missionType\":[\"\",\"\"]}");
    const GameData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.totalCoins, 12345);
    EXPECT_FLOAT_EQ(back.totalScore, 1234.5f);
    EXPECT_EQ(back.chrIndex, 1);
}

TEST(SaveFile, AMissingFileGivesAFreshRecordSavedAtOnce) {
    wstest::HeadlessWorld hw;
    const GameData d = SaveSystem::LoadPlayer();
    EXPECT_EQ(d.totalCoins, 0);
    EXPECT_EQ(d.max, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(d.missionType, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(std::filesystem::exists(SaveSystem::SavePath()));
    // A missing file is not a damaged one, so nothing is set aside.
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::DamagedPath()));
}

TEST(SaveFile, ADamagedFileIsKeptAsideAndAFreshRecordUsed) {
    const std::string json_of = "{\"totalCoins\":\"many\"}";
    // The text is written to disk as it stands. The encoded cases therefore pass the Base64 step
    // and fail later, at the JSON, a field's type or the UTF-8. An empty file counts as damaged,
    // unlike a missing one.
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {"not base64 at all!", "not Base64"},
        {ws::base64_encode("{\"totalCoins\":5,"), "cut-off JSON"},
        {ws::base64_encode(json_of), "a field of the wrong type"},
        {ws::base64_encode("[1,2,3]"), "not an object"},
        {ws::base64_encode("{\"missionType\":[\"\xff\xfe\"]}"), "not UTF-8"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        wstest::HeadlessWorld hw;
        // An older set-aside file is in place first, to show that the newer one replaces it.
        write_file(SaveSystem::DamagedPath(), "an older damaged file");
        write_file(SaveSystem::SavePath(), c.text);
        // Cleared just before loading, so that the count below covers only LoadPlayer(), which
        // must warn exactly once.
        ws::Log::clear_captured();
        const GameData d = SaveSystem::LoadPlayer();
        EXPECT_EQ(d.totalCoins, 0) << c.what;
        EXPECT_EQ(file_text(SaveSystem::DamagedPath()), c.text) << c.what << ": the newest damaged file is kept";
        GameData fresh;
        EXPECT_TRUE(SaveSystem::Decode(file_text(SaveSystem::SavePath()), fresh)) << c.what << ": a good file again";
        size_t warnings = 0;
        for (const auto& line : ws::Log::lines()) warnings += line.level == ws::LogLevel::Warning;
        EXPECT_EQ(warnings, 1u) << c.what;
    }
}

TEST(SaveFile, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    wstest::HeadlessWorld hw;
    // The line break is inside the encoded text, so it reaches the JSON parser as trailing space
    // and must not make the file count as damaged.
    write_file(SaveSystem::SavePath(), ws::base64_encode("{\"totalCoins\":7,\"extra\":true}\n"));
    const GameData d = SaveSystem::LoadPlayer();
    EXPECT_EQ(d.totalCoins, 7);
    EXPECT_EQ(d.reward, (std::vector<std::int32_t>{0, 0}));
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::DamagedPath()));
}

} // namespace
