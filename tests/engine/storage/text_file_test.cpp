/*
 * Checks that text files are replaced whole or not at all, that reading stops at a size limit, and
 * that the data folder is chosen from its sources in a fixed order. The tests write into a
 * temporary folder, then look at the contents, the names left in the folder and the number of
 * logged errors. A write that breaks off halfway is produced in a forked child under a file size
 * limit, and the parent inspects what remains.
 */
#include "engine/storage/data_dir.h"
#include "engine/storage/text_file.h"

#include "engine/core/log.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ws {
namespace {

size_t error_lines() {
    size_t n = 0;
    for (const LogLine& line : Log::lines()) {
        n += line.level == LogLevel::Error ? 1 : 0;
    }
    return n;
}

// Names in `folder` other than the expected ones: left-over temporary files.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear_captured(); }
    test::TempFolder folder;
};

TEST_F(TextFileTest, WritesCreateFoldersAndReadBackEveryByte) {
    const auto file = folder / "SaveData" / "Brantolex.txt";
    // The length is given because the text holds a zero byte: without it the string would end
    // after 16 characters. The 22 are those 16, the zero, the 0xff byte and the four of " end".
    const std::string text("eyJjb2lucyI6M30=\0\xff end", 22);
    ASSERT_TRUE(write_text_file(file, text));
    EXPECT_EQ(read_text_file(file), text);

    // A shorter text must leave no tail of the longer one.
    ASSERT_TRUE(write_text_file(file, "shorter"));
    EXPECT_EQ(read_text_file(file), "shorter");
    ASSERT_TRUE(write_text_file(file, ""));
    // An empty file reads as an empty string, which differs from the nullopt of a missing file.
    EXPECT_EQ(read_text_file(file), "");
    EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{"Brantolex.txt"});
    EXPECT_EQ(error_lines(), 0u);
}

TEST_F(TextFileTest, AMissingFileReadsAsNothingQuietly) {
    EXPECT_EQ(read_text_file(folder / "none.txt"), std::nullopt);
    EXPECT_EQ(error_lines(), 0u);
    EXPECT_EQ(read_text_file(folder.path()), std::nullopt); // a folder is an error
    EXPECT_EQ(error_lines(), 1u);
}

TEST_F(TextFileTest, AFailedWriteLogsOnceAndKeepsWhatWasThere) {
    // The target is a folder: the rename cannot replace it.
    const auto target = folder / "target";
    std::filesystem::create_directory(target);
    // Puts something in the folder, so a rename over it is refused and any loss would show.
    test::put_bytes(target / "inside.txt", "old");
    EXPECT_FALSE(write_text_file(target, "new"));
    EXPECT_EQ(error_lines(), 1u);
    EXPECT_EQ(test::file_bytes(target / "inside.txt"), "old");

    // A file stands where the parent folder should be.
    test::put_bytes(folder / "plain", "old");
    EXPECT_FALSE(write_text_file(folder / "plain" / "save.txt", "new"));
    EXPECT_EQ(error_lines(), 2u);
    EXPECT_EQ(test::file_bytes(folder / "plain"), "old");
    // The two names are "target" and "plain".
    EXPECT_EQ(names_in(folder.path()).size(), 2u); // no temporary left behind
}

TEST_F(TextFileTest, AWriteThatFailsHalfwayKeepsTheOldFile) {
    const auto file = folder / "save.txt";
    ASSERT_TRUE(write_text_file(file, "old save"));
    const pid_t pid = fork();
    if (pid == 0) {
        // The disk "fills up" after 4 KiB of the new text.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code is turned round: 0 means that the write reported failure, as it must with
        // 100000 bytes against a limit of 4096. _exit also keeps the child from running the
        // destructor that removes the folder.
        _exit(write_text_file(file, std::string(100000, 'n')) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(read_text_file(file), "old save");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"save.txt"});
}

TEST(DataDir, OptionThenXdgThenHome) {
    struct Case {
        DataDirSources sources;
        const char* expected;
    };
    // The option wins and is used as given, even when relative. The XDG folder counts only if it
    // is absolute, otherwise the home folder is used; both of these get the game's own subfolder
    // added.
    const std::vector<Case> cases = {
        {{"/d/opt", "/d/xdg", "/home/p"}, "/d/opt"},
        {{"relative/opt", "/d/xdg", "/home/p"}, "relative/opt"},
        {{"", "/d/xdg", "/home/p"}, "/d/xdg/wristsports"},
        {{"", "not/absolute", "/home/p"}, "/home/p/.local/share/wristsports"},
        {{"", "", "/home/p"}, "/home/p/.local/share/wristsports"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose_data_dir(c.sources), std::filesystem::path(c.expected));
    }
}

TEST_F(TextFileTest, TheDataFolderIsCreatedOnDemand) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copies the value, since the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const auto chosen = resolve_data_dir("");
    // Restored before the expectations, so the later calls and tests see the environment as it
    // was.
    saved ? setenv("XDG_DATA_HOME", saved->c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(chosen, folder / "wristsports");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // An explicit folder gets no subfolder added, and missing parents are created too.
    EXPECT_EQ(resolve_data_dir((folder / "a" / "b").string()), folder / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));

    test::put_bytes(folder / "file", "x");
    EXPECT_FALSE(ensure_directory(folder / "file"));
    EXPECT_EQ(error_lines(), 1u);
}

// An endless file (or a huge one) is refused at the limit, not read until
// the memory runs out.
TEST(TextFileLimit, AFileBeyondTheLimitIsRefusedWithoutReadingOn) {
    test::TempFolder folder;
    test::put_bytes(folder / "small.txt", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
    const TextFileRead ok = read_text_file_bounded(folder / "small.txt", 5);
    EXPECT_EQ(ok.status, TextFileRead::Status::Ok);
    EXPECT_EQ(ok.text, "12345");
    EXPECT_EQ(read_text_file_bounded(folder / "small.txt", 4).status, TextFileRead::Status::TooLarge);
    EXPECT_EQ(read_text_file_bounded(folder / "missing.txt", 4).status, TextFileRead::Status::Missing);

    // /dev/zero never reaches an end and its reported size does not warn of that, so the reader
    // has to stop by counting what it has read, here at 1 MiB.
    const TextFileRead endless = read_text_file_bounded("/dev/zero", 1u << 20);
    EXPECT_EQ(endless.status, TextFileRead::Status::TooLarge);
    // The part already read is not handed out, so a cut text cannot be taken for a whole one.
    EXPECT_TRUE(endless.text.empty());
    EXPECT_NE(endless.reason.find("larger than"), std::string::npos);

    // This test has no fixture to clear the log, so it does so itself before counting the one line
    // that read_text_file adds.
    Log::clear_captured();
    EXPECT_FALSE(read_text_file("/dev/zero", 1u << 20));
    EXPECT_EQ(error_lines(), 1u);
}

} // namespace
} // namespace ws
