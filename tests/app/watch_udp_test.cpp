// The real program with the watch over UDP: the companion tool streams tilt
// reports on loopback and a dump of the lane shows them arrived.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

int free_udp_port() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST(WatchOverUdp, CompanionReportsReachTheWatchControllerOfTheLane) {
    const std::string companion = wstest::sibling_binary("watch_companion");
    ASSERT_EQ(access(companion.c_str(), X_OK), 0) << companion;
    const std::string dir = wstest::make_temp_dir();
    const std::string port = std::to_string(free_udp_port());
    std::ofstream(dir + "/script.txt") << "4.0 dump\n4.1 quit\n";

    wstest::RunOptions quiet; // the game writes its log file; the pipe is left to the tool
    quiet.timeout_s = 60;
    quiet.capture = false;
    wstest::RunOptions tool;
    tool.timeout_s = 60;
    wstest::ProgramRun game(wstest::wristsports_binary(),
                            {"--headless", "--realtime", "--scene", "Bowling_P1", "--watch", "udp:" + port,
                             "--data-dir", dir, "--input", dir + "/script.txt", "--log-file", dir + "/log.txt"},
                            quiet);
    ASSERT_TRUE(game.started());
    wstest::ProgramRun watch(companion, {"--port", port, "--seconds", "3.5", "--quiet", "swing", "2", "1"}, tool);
    ASSERT_TRUE(watch.started());
    const wstest::ProgramResult w = watch.wait();
    EXPECT_EQ(w.status, 0) << w.out;
    const wstest::ProgramResult g = game.wait();
    EXPECT_EQ(g.status, 0) << g.out;

    std::ifstream in(dir + "/log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("udp on 127.0.0.1:" + port), std::string::npos) << log;
    EXPECT_NE(log.find("status = OnDisable[X]\\nNoWatch[X]\\nNoVeltoBridge[X]\\nOnTwist[X]\\nOnTilt[O]"),
              std::string::npos)
        << log;
    // A swing of amplitude 2 leaves a current tilt X other than 0.
    const size_t values = log.find("values = PX");
    ASSERT_NE(values, std::string::npos);
    EXPECT_EQ(log.find("TX현재X: 0\\n", values), std::string::npos) << log.substr(values, 200);
}

} // namespace
