// The browser service: which addresses it accepts, and that an address
// reaches the opener as one argument, never read by a shell.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "src/platform/Browser.h"
#include "tests/support/headless_world.h"

namespace {

using platform::Browser;

// Checks address filtering and process launch separately. The fixture replaces Browser's opener
// with a lambda that stores each URL and reports success, so its tests can count which addresses
// got through without starting a browser. Opener and notice host are shared static state, so reset
// runs before and after each fixture test. The spawn tests call Browser::spawn directly with a
// program name instead of going through that opener.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Browser::reset();
        Browser::set_opener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { Browser::reset(); }

    std::vector<std::string> opened;
};

TEST_F(BrowserTest, NoticePageIsTheHostFollowedByTheFixedPath) {
    ASSERT_TRUE(Browser::open_notice_page());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://sites.google.com/view/brenlow/%ED%99%88/%EA%B3%B5%EC%A7%80%EC%82%AC%ED%95%AD?authuser=0");

    ASSERT_TRUE(Browser::set_notice_host("http://127.0.0.1:8080/"));
    ASSERT_TRUE(Browser::open_notice_page());
    // rfind from position 0 can only match at the start, so a result of 0 means the address has
    // this prefix. The host was given with a trailing slash, yet only one slash may come before
    // "view".
    EXPECT_EQ(opened[1].rfind("http://127.0.0.1:8080/view/brenlow/", 0), 0u) << opened[1];
}

TEST_F(BrowserTest, HostsThatAreNotASchemeAndAHostAreRefusedAndTheOldOneStays) {
    // A valid host goes in first, so the last check can tell a kept value from a default one.
    ASSERT_TRUE(Browser::set_notice_host("https://example.org"));
    for (const char* bad : {"example.org", "ftp://example.org", "https://", "https://exa mple.org",
                            "https://example.org/path", "https://example.org;rm -rf ~", "https://$(id)", "javascript:x"}) {
        EXPECT_FALSE(Browser::set_notice_host(bad)) << bad;
    }
    EXPECT_EQ(Browser::notice_host(), "https://example.org");
}

TEST_F(BrowserTest, OnlyPlainHttpAddressesReachTheOpener) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://localhost:9000/", true},
        {"https://example.org/x;y&z", true}, // harmless: it is one argument
        {"file:///etc/passwd", false},
        {"-n https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\xED\x99\x88", false}, // unencoded text must come encoded
        {"https:///path", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the count is 1 or 0 for that address alone.
        opened.clear();
        EXPECT_EQ(Browser::open(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

// The real spawn: a stand-in opener records its arguments. Shell syntax in
// the address stays literal text of a single argument.
TEST(BrowserSpawnTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    const std::filesystem::path dir = wstest::make_temp_dir("browser");
    const std::filesystem::path script = dir / "opener.sh";
    const std::filesystem::path out = dir / "args.txt";
    const std::filesystem::path pwned = dir / "pwned";
    {
        std::ofstream s(script);
        // The script writes its argument count and first argument to a .tmp file and then renames
        // it, so args.txt never exists half written and the loop below can take its existence as
        // completion.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    // Two traps: a shell would run touch after the semicolon, with ${IFS} expanding to whitespace,
    // or inside $(...). Either would create the pwned file.
    const std::string url = "https://example.org/a;touch${IFS}" + pwned.string() + ";$(touch " + pwned.string() + ")";
    ASSERT_TRUE(Browser::spawn(script.string(), url));
    // Waits at most 200 * 10 ms, about 2 s; if the file never comes, the text read is empty and
    // the comparison fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));
    std::filesystem::remove_all(dir);
}

TEST(BrowserSpawnTest, AMissingOpenerIsAnErrorNotACrash) {
    EXPECT_FALSE(Browser::spawn("wristsports-no-such-opener", "https://example.org/"));
}

} // namespace
