/*
 * Checks that records survive a trip through JSON text and that unfit text is refused as a whole.
 * Each record type lists its fields in one json_fields template, which names a key for each
 * member, and a nested record is handled through its own template. The tests write a Save and read
 * it back, read texts with missing or extra keys, and then feed in wrong types and broken JSON to
 * check both the error message and the untouched record.
 */
#include "engine/storage/json_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ws {
namespace {

struct Runner {
    // A default that is not empty lets a test tell a kept default from a field that was cleared.
    std::string name = "Mia";
    bool unlocked = false;
};

// The order of the calls is the order of the keys in the written text, and the strings are the
// keys, so renaming one makes older texts lose that field.
template <typename Fields>
void json_fields(Fields& f, Runner& r) {
    f("name", r.name);
    f("unlocked", r.unlocked);
}

struct Save {
    int coins = 0;
    float distance = 0.0f;
    long long total = 0;
    std::string runner;
    std::vector<int> scores;
    Runner chosen;
};

template <typename Fields>
void json_fields(Fields& f, Save& s) {
    f("coins", s.coins);
    f("distance", s.distance);
    f("total", s.total);
    f("runner", s.runner);
    f("scores", s.scores);
    f("chosen", s.chosen);
}

TEST(JsonRecord, WritesFieldsInOrderAndReadsThemBack) {
    Save save;
    save.coins = 1200;
    // Must be written as 0.1, not with the digits of its exact binary value, and still read back
    // as the very same float.
    save.distance = 0.1f;
    // Does not fit in 32 bits, so a path through int would spoil it.
    save.total = 5000000000LL;
    save.runner = "Leo \"the fast\"";
    save.scores = {3, 1, 2};
    save.chosen = {"Zed", true};
    const std::string text = to_json_text(save);
    EXPECT_EQ(text,
              R"({"coins":1200,"distance":0.1,"total":5000000000,"runner":"Leo \"the fast\"",)"
              R"("scores":[3,1,2],"chosen":{"name":"Zed","unlocked":true}})");

    Save read;
    ASSERT_TRUE(from_json_text(text, read)) << from_json_text(text, read).error;
    EXPECT_EQ(read.coins, 1200);
    EXPECT_EQ(read.distance, 0.1f);
    EXPECT_EQ(read.total, 5000000000LL);
    EXPECT_EQ(read.runner, save.runner);
    EXPECT_EQ(read.scores, save.scores);
    EXPECT_EQ(read.chosen.name, "Zed");
    EXPECT_TRUE(read.chosen.unlocked);
}

TEST(JsonRecord, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    Save read;
    read.coins = 7;
    // A whole number is accepted for a float, and an empty nested object leaves the nested
    // defaults in place.
    ASSERT_TRUE(from_json_text(R"({"distance":2,"extra":[1,{"x":null}],"chosen":{}})", read));
    EXPECT_EQ(read.coins, 7);
    EXPECT_EQ(read.distance, 2.0f);
    EXPECT_EQ(read.chosen.name, "Mia");
}

TEST(JsonRecord, WrongTypesGiveAnErrorAndLeaveTheRecordAlone) {
    struct Case {
        const char* text;
        const char* error_mentions;
    };
    // Each text is paired with a part of the message it must cause. The path names the exact spot:
    // a dot leads into a nested record and an index into an array. Numbers are not bent to fit:
    // 1.5 is not cut to 1, 3000000000 is above the int maximum of 2147483647, and 1 does not count
    // as true.
    const std::vector<Case> cases = {
        {R"({"coins":"12"})", "'coins'"},
        {R"({"coins":1.5})", "'coins'"},
        {R"({"coins":3000000000})", "'coins'"},
        {R"({"coins":null})", "'coins'"},
        {R"({"distance":"far"})", "'distance'"},
        {R"({"runner":5})", "'runner'"},
        {R"({"scores":[1,"a"]})", "'scores[1]'"},
        {R"({"scores":{}})", "'scores'"},
        {R"({"chosen":{"unlocked":1}})", "'chosen.unlocked'"},
        {R"({"coins":5,)", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1,2]", "object"},
    };
    for (const Case& c : cases) {
        Save read;
        // Differs from the default 0, so both an overwrite and a reset would be noticed.
        read.coins = 9;
        const JsonStatus status = from_json_text(c.text, read);
        EXPECT_FALSE(status.ok()) << c.text;
        EXPECT_NE(status.error.find(c.error_mentions), std::string::npos) << c.text << " -> " << status.error;
        EXPECT_EQ(read.coins, 9) << c.text;
    }
    Save partly;
    // The coins are valid and are listed before the runner that fails, so values read before the
    // error must not reach the record either.
    ASSERT_FALSE(from_json_text(R"({"coins":4,"runner":5})", partly));
    EXPECT_EQ(partly.coins, 0); // nothing of a bad text is taken
}

} // namespace
} // namespace ws
