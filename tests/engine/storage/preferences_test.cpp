/*
 * Checks a key-value store that keeps typed values in memory and commits them to a SQLite file,
 * mostly by writing with one Preferences object and reading back with another. Between the two, a
 * test closes the store, kills its process, damages the file or limits its size, then compares
 * values, health, the problem text and the number of logged errors. Cases that end or cripple a
 * process run in a forked child, and the parent opens the file after that child has ended. Some
 * tests go through the static current store, which the fixture discards after each test.
 */
#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <string>

namespace ws {
namespace {

// Counts the captured error lines since the last Log::clear_captured(). SetUp clears the capture,
// and tests that provoke errors on the way clear it again, so an exact count can be asserted.
size_t error_lines() {
    size_t n = 0;
    for (const LogLine& line : Log::lines()) {
        n += line.level == LogLevel::Error ? 1 : 0;
    }
    return n;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear_captured(); }
    // The current store is static and outlives the fixture, so without this a store opened by one
    // test would still be current in the next, with a path in a folder that belonged to the
    // earlier test.
    void TearDown() override { Preferences::discard_current(); }

    // Runs `body` in a child process and returns how it ended (waitpid status).
    template <typename Body>
    static int in_child(Body body) {
        const pid_t pid = fork();
        if (pid == 0) {
            body();
            // _exit ends the child here, without destructors of the parent's objects or exit
            // handlers. If the child returned instead, it would go on to run the remaining tests
            // as a second copy of the test program.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // This is the raw wait status, not an exit code: callers check WIFEXITED or WIFSIGNALED
        // before they take the code or signal out of it.
        return status;
    }

    // Must stay declared before `file`, whose initialiser reads it: members are built in the order
    // of declaration.
    test::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_F(PreferencesTest, MissingKeysAndOtherTypesReadAsThePhoneEngineDid) {
    Preferences prefs;
    prefs.set_int("int", 7);
    prefs.set_float("float", 2.75f);
    prefs.set_float("negative", -2.75f);
    prefs.set_float("huge", 1e20f);
    prefs.set_float("nan", std::nanf(""));
    prefs.set_string("string", "12");

    EXPECT_FALSE(prefs.has_key("missing"));
    EXPECT_EQ(prefs.get_int("missing"), 0);
    EXPECT_EQ(prefs.get_float("missing"), 0.0f);
    EXPECT_EQ(prefs.get_string("missing"), "");
    EXPECT_EQ(prefs.get_int("missing", 5), 5);

    EXPECT_EQ(prefs.get_float("int"), 7.0f);
    // Floats read as ints drop their fraction toward zero, so -2.75 gives -2 and not -3. Out of
    // range, 1e20 stops at INT_MAX, and NaN gives 0; a bare cast would be undefined for both.
    EXPECT_EQ(prefs.get_int("float"), 2);
    EXPECT_EQ(prefs.get_int("negative"), -2);
    EXPECT_EQ(prefs.get_int("huge"), INT_MAX);
    EXPECT_EQ(prefs.get_int("nan"), 0);
    EXPECT_EQ(prefs.get_string("int"), "");
    EXPECT_EQ(prefs.get_string("float"), "");
    // The text "12" is not parsed: a string read as a number gives the default, just as a number
    // read as a string gives the empty one.
    EXPECT_EQ(prefs.get_int("string"), 0);
    EXPECT_EQ(prefs.get_float("string"), 0.0f);

    // Setting replaces the type too.
    prefs.set_int("string", 3);
    EXPECT_EQ(prefs.get_string("string"), "");
    EXPECT_EQ(prefs.get_int("string"), 3);
    prefs.delete_key("string");
    EXPECT_FALSE(prefs.has_key("string"));
}

TEST_F(PreferencesTest, ReopeningKeepsValuesTypesAndDeletions) {
    // Used as both key and value. Spliced unescaped into a statement, its quote would end the
    // literal early and the rest would run as SQL; it has to come back as plain data.
    const std::string hostile = "'); DROP TABLE prefs; --";
    {
        Preferences prefs(file);
        ASSERT_TRUE(prefs.is_persistent());
        prefs.set_int("Level", 3);
        prefs.set_int("min", INT_MIN);
        prefs.set_float("20240307C", 12.5f);
        // The reads below compare exactly, so the stored form must keep full float precision. Text
        // with six fixed decimals would turn 1e-30 into 0.000000.
        prefs.set_float("tiny", 1e-30f);
        prefs.set_float("inf", std::numeric_limits<float>::infinity());
        prefs.set_float("nan", std::nanf(""));
        prefs.set_string("paletteName", "Pastel \xea\xb0\x80");
        prefs.set_string(hostile, hostile);
        prefs.set_string("gone", "x");
        ASSERT_TRUE(prefs.save());
        // The key was committed by the save before, so the deletion has to remove a row from the
        // file, not just drop a pending change.
        prefs.delete_key("gone");
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.get_int("Level"), 3);
    EXPECT_EQ(prefs.get_int("min"), INT_MIN);
    EXPECT_EQ(prefs.get_float("20240307C"), 12.5f);
    EXPECT_EQ(prefs.get_float("tiny"), 1e-30f);
    EXPECT_EQ(prefs.get_float("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(prefs.get_float("nan")));
    EXPECT_EQ(prefs.get_string("paletteName"), "Pastel \xea\xb0\x80");
    EXPECT_EQ(prefs.get_string(hostile), hostile);
    EXPECT_FALSE(prefs.has_key("gone"));

    // The listing of the prefs subcommand: sorted by key, with types.
    const auto entries = prefs.entries();
    // Nine keys were set and one deleted, which leaves eight. The order is by byte: the quote
    // comes before digits, digits before capitals, capitals before small letters, so "Level" is
    // entry 2 and "inf", "min" and "nan" lie between it and "paletteName" at 6.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].key, hostile);
    EXPECT_EQ(entries[1].key, "20240307C");
    EXPECT_EQ(pref_type_name(entries[1].type), "float");
    EXPECT_EQ(entries[1].value_text(), "12.5");
    EXPECT_EQ(entries[2].key, "Level");
    EXPECT_EQ(pref_type_name(entries[2].type), "int");
    EXPECT_EQ(entries[2].value_text(), "3");
    EXPECT_EQ(entries[6].key, "paletteName");
    EXPECT_EQ(pref_type_name(entries[6].type), "string");

    // The clearing and the new key go out in one save, so the file must end up with the old rows
    // gone and "after" kept.
    prefs.delete_all();
    prefs.set_int("after", 1);
    ASSERT_TRUE(prefs.save());
    prefs.close();
    Preferences cleared(file);
    ASSERT_EQ(cleared.entries().size(), 1u);
    EXPECT_EQ(cleared.get_int("after"), 1);
    EXPECT_EQ(error_lines(), 0u);
}

TEST_F(PreferencesTest, AKilledProcessKeepsOnlyWhatWasCommitted) {
    // The store is opened inside the child because a SQLite connection must not be carried across
    // a fork.
    const int status = in_child([&] {
        Preferences prefs(file);
        prefs.set_int("saved", 1);
        prefs.save();
        prefs.set_int("saved", 99); // changed again, never committed
        prefs.set_int("unsaved", 2);
        // SIGKILL cannot be caught, so the destructor of prefs never runs and gets no chance to
        // commit the pending changes.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences prefs(file);
    EXPECT_EQ(prefs.get_int("saved"), 1);
    EXPECT_FALSE(prefs.has_key("unsaved"));
}

TEST_F(PreferencesTest, ACleanQuitCommitsAndADiscardDoesNot) {
    Preferences::open(file).set_int("Level", 2);
    EXPECT_TRUE(Preferences::current().has_unsaved_changes());
    // No save() was called: opening a store in place of the current one commits what the old one
    // still held, so the 2 is read back from the file.
    Preferences::open(file); // a clean quit, then a fresh launch
    EXPECT_EQ(Preferences::current().get_int("Level"), 2);

    Preferences::current().set_int("Level", 5);
    Preferences::discard_current(); // as if killed
    EXPECT_FALSE(Preferences::current().is_persistent());
    EXPECT_FALSE(Preferences::current().has_key("Level"));
    EXPECT_EQ(Preferences::open(file).get_int("Level"), 2);
}

TEST_F(PreferencesTest, AnUnopenableFileLogsOnceAndTheGameGoesOnInMemory) {
    // A plain file stands where the path needs a folder, so opening fails whatever rights the user
    // running the tests has.
    test::put_bytes(folder / "not_a_folder", "x");
    Preferences prefs(folder / "not_a_folder" / "prefs.sqlite3");
    EXPECT_FALSE(prefs.is_persistent());
    EXPECT_EQ(error_lines(), 1u);

    prefs.set_int("Level", 4);
    EXPECT_EQ(prefs.get_int("Level"), 4);
    // Saving reports failure each time but adds no further error line; the one from opening stays
    // the only one.
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(error_lines(), 1u);
}

// A store that many keys spread over many pages.
void write_big_store(const std::filesystem::path& file) {
    Preferences prefs(file);
    // The values alone come to 3000 * 100 = 300,000 bytes, so cutting the file to six tenths takes
    // away whole pages of data.
    for (int i = 0; i < 3000; ++i) {
        prefs.set_string("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
    prefs.save();
}

// A sound SQLite file of someone else's: a store of ours whose schema text is
// edited in place, same length for same length, so every page stays valid.
void write_foreign_store(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    {
        // The inner scope matters: the destructor commits the row and closes the file, so the
        // bytes read next are the complete store.
        Preferences prefs(file);
        prefs.set_int("Level", 1);
    }
    std::string bytes = test::file_bytes(file);
    // The search goes on behind the replaced text, so a replacement is never matched again. Both
    // pairs used below keep their length, 5 bytes for the table name and 10 for the column text; a
    // shift would break the offsets inside the page.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
    test::put_bytes(file, bytes);
}

// A damaged or foreign file is never written: it is moved aside whole under
// a dated name, a fresh store takes its place, and one line says so.
TEST_F(PreferencesTest, ADamagedOrForeignFileIsMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"not a database", [](const auto& f) { test::put_bytes(f, std::string(5000, 'q')); }, "not a database"},
        {"truncated",
         [](const auto& f) {
             write_big_store(f);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) * 6 / 10);
         },
         "is damaged"},
        {"foreign table",
         [](const auto& f) { write_foreign_store(f, "prefs", "users"); }, "the table \"users\", which is not the game's"},
        {"foreign prefs",
         [](const auto& f) { write_foreign_store(f, " type TEXT", " kind TEXT"); }, "prefs table is not the game's"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so neither the store nor the moved-aside file of
        // the case before can affect it.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.make(file);
        // Taken before the store is opened, since opening moves the file; the copy found aside is
        // compared with these bytes.
        const std::string bytes = test::file_bytes(file);
        Log::clear_captured();
        {
            Preferences prefs(file);
            EXPECT_EQ(prefs.health(), StoreHealth::Fresh) << c.name;
            EXPECT_TRUE(prefs.is_persistent()) << c.name;
            EXPECT_TRUE(prefs.entries().empty()) << c.name;
            EXPECT_EQ(error_lines(), 1u) << c.name;
            EXPECT_NE(prefs.problem().find(c.says), std::string::npos) << c.name << ": " << prefs.problem();
            EXPECT_NE(prefs.problem().find("moved aside to " + prefs.moved_aside_to().string()), std::string::npos);
            EXPECT_EQ(prefs.moved_aside_to().parent_path(), file.parent_path()) << c.name;
            // rfind with position 0 can match only at the start, so this is a test for the prefix;
            // what follows it is left open.
            EXPECT_EQ(prefs.moved_aside_to().filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << c.name;
            EXPECT_EQ(test::file_bytes(prefs.moved_aside_to()), bytes) << c.name << ": kept whole";
            prefs.set_int("Level", 2);
            EXPECT_TRUE(prefs.save()) << c.name;
        }
        // The first open reports Fresh; once that store has saved and closed, the same path opens
        // as an ordinary one, so the replacement is not itself taken for damaged.
        Preferences reopened(file);
        EXPECT_EQ(reopened.health(), StoreHealth::Ok) << c.name;
        EXPECT_EQ(reopened.get_int("Level"), 2) << c.name;
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftAsItIsAndTheGameGoesOnInMemory) {
    std::filesystem::create_directories(file); // a folder where the file should be
    Preferences prefs(file);
    EXPECT_EQ(prefs.health(), StoreHealth::Unavailable);
    EXPECT_FALSE(prefs.is_persistent());
    EXPECT_EQ(error_lines(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    prefs.set_int("Level", 4);
    EXPECT_EQ(prefs.get_int("Level"), 4);
}

TEST_F(PreferencesTest, ReadOnlyAccessCreatesMovesAndWritesNothing) {
    {
        Preferences missing(file, Access::ReadOnly);
        EXPECT_EQ(missing.health(), StoreHealth::Ok);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a listing creates no store";
    }
    {
        Preferences prefs(file);
        prefs.set_int("Level", 3);
    }
    {
        Preferences listing(file, Access::ReadOnly);
        EXPECT_EQ(listing.health(), StoreHealth::Ok);
        EXPECT_EQ(listing.get_int("Level"), 3);
        // Accepted in memory without a word, but the destructor must not commit it: the next open
        // still reads 3.
        listing.set_int("Level", 9);
    }
    EXPECT_EQ(Preferences(file, Access::ReadOnly).get_int("Level"), 3);

    test::put_bytes(file, std::string(5000, 'q'));
    Log::clear_captured();
    Preferences damaged(file, Access::ReadOnly);
    EXPECT_EQ(damaged.health(), StoreHealth::Unavailable);
    EXPECT_NE(damaged.problem().find("is damaged"), std::string::npos) << damaged.problem();
    EXPECT_EQ(error_lines(), 0u) << "the caller tells it";
    EXPECT_EQ(test::file_bytes(file), std::string(5000, 'q'));
    // The one entry is the store file itself, so this also shows that no journal or fresh store
    // was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing moved aside";
}

// A process killed in the middle of a commit leaves a hot journal: the next
// listing rolls it back and reads the last committed values (it failed with
// "attempt to write a readonly database" until the game ran again).
TEST_F(PreferencesTest, AListingAfterAKillDuringACommitReadsTheLastCommit) {
    {
        Preferences prefs(file);
        prefs.set_int("Level", 4);
        prefs.save();
    }
    const int status = in_child([&] {
        // A bare SQLite connection stands in for the store here, because the transaction has to be
        // stopped halfway, a point save() offers no way to stop at.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // With a cache of one page, the 200 rows of 500 bytes do not fit in memory, so SQLite
        // writes changed pages into the database before the commit. The journal then holds the old
        // pages needed to undo that.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        for (int i = 0; i < 200; ++i) {
            const std::string row = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('k" + std::to_string(i) +
                                    "', 0, '" + std::string(500, 'x') + "')";
            sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "UPDATE prefs SET value = '9' WHERE key = 'Level'", nullptr, nullptr, nullptr);
        // Closing the connection would roll the transaction back and remove the journal, so the
        // child leaves without sqlite3_close.
        _exit(0); // killed before COMMIT: the journal stays
    });
    ASSERT_TRUE(WIFEXITED(status));
    std::filesystem::path journal = file;
    journal += "-journal";
    // Without a journal that has content there is nothing to roll back, and the checks below would
    // pass without testing the recovery.
    ASSERT_TRUE(std::filesystem::exists(journal) && std::filesystem::file_size(journal) > 0) << "no hot journal made";

    Preferences listing(file, Access::ReadOnly);
    EXPECT_EQ(listing.health(), StoreHealth::Ok) << listing.problem();
    EXPECT_EQ(listing.get_int("Level"), 4);
    EXPECT_FALSE(listing.has_key("k0")) << "the uncommitted rows are rolled back";
    EXPECT_EQ(Preferences(file).get_int("Level"), 4);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheCommittedValues) {
    {
        Preferences prefs(file);
        prefs.set_int("kept", 1);
        ASSERT_TRUE(prefs.save());
    }
    const auto size = std::filesystem::file_size(file);
    // The signal setting and the size limit hold for a whole process, so they are confined to a
    // child and cannot hamper later tests.
    const int status = in_child([&] {
        Preferences prefs(file);
        // The disk "fills up": no file may grow past its present size.
        signal(SIGXFSZ, SIG_IGN);
        // A write past this size now fails with an error. That needs SIGXFSZ ignored, as its
        // default action would end the process. The 200,000-byte string cannot fit in a file that
        // was sized for one small row.
        const rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::clear_captured();
        prefs.set_int("kept", 2);
        prefs.set_string("big", std::string(200000, 'b'));
        // The second save runs only if the first one failed, and both must fail. Together with the
        // count below, this shows that repeated failures are logged once.
        const bool failed = !prefs.save() && !prefs.save();
        const bool goes_on = prefs.get_int("kept") == 2 && prefs.get_string("big").size() == 200000;
        const bool one_line = error_lines() == 1;
        // Test failures noted in the child would not reach the parent, so the verdict travels as
        // the exit code: 0 for all three conditions met, 1 otherwise.
        _exit(failed && goes_on && one_line ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child saw a save succeed, lost memory or logged wrongly";

    Preferences prefs(file);
    EXPECT_TRUE(prefs.is_persistent());
    EXPECT_EQ(prefs.get_int("kept"), 1);
    EXPECT_FALSE(prefs.has_key("big"));
}

} // namespace
} // namespace ws
