// The real program with the watch over UDP: the companion tool streams tilt
// reports on loopback and a dump of the lane shows them arrived.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/headless_world.h"

extern char** environ;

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

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WatchOverUdp, CompanionReportsReachTheWatchControllerOfTheLane) {
    const char* bin = std::getenv("WS_BINARY");
    ASSERT_NE(bin, nullptr);
    const std::string companion = std::string(bin).substr(0, std::string(bin).rfind('/')) + "/watch_companion";
    ASSERT_EQ(access(companion.c_str(), X_OK), 0) << companion;
    const std::string dir = wstest::make_temp_dir();
    const std::string port = std::to_string(free_udp_port());
    std::ofstream(dir + "/script.txt") << "4.0 dump\n4.1 quit\n";

    const pid_t game = spawn({bin, "--headless", "--realtime", "--scene", "Bowling_P1", "--watch", "udp:" + port,
                              "--data-dir", dir, "--input", dir + "/script.txt", "--log-file", dir + "/log.txt"});
    ASSERT_GT(game, 0);
    const pid_t watch = spawn({companion, "--port", port, "--seconds", "3.5", "--quiet", "swing", "2", "1"});
    ASSERT_GT(watch, 0);
    EXPECT_EQ(wait_for(watch), 0);
    EXPECT_EQ(wait_for(game), 0);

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
