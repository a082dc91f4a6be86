/*
 * Checks web addresses and hands them to a replaceable opener or, when none is set, to a spawned
 * child process. The notice host and the opener live in the shared launch state, while the list of
 * child processes is a static of its own. open() validates before it picks the opener; spawn()
 * checks nothing itself, so a direct caller has to validate the address first.
 */
#include "src/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "src/platform/LaunchState.h"

extern char** environ;

namespace platform {

namespace {

std::string& host_slot() { return launch_state().platform.browser.notice_host; }

Browser::Opener& opener_slot() { return launch_state().platform.browser.opener; }

// Openers that have not been waited for yet. xdg-open hands the page to the
// browser and exits; it is reaped on the next open so no zombie piles up.
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

void reap_finished_children() {
    auto& pids = children();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        // waitpid gives 0 while the child still runs, its pid once it has ended and -1 on an error
        // such as no such child; both nonzero cases drop the entry. The index stays put after an
        // erase because the next pid slides into it.
        if (waitpid(pids[i], &status, WNOHANG) != 0) {
            pids.erase(pids.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The part after the scheme, or npos-free empty view when the scheme is wrong.
std::string_view after_scheme(std::string_view url) {
    if (starts_with(url, "https://")) return url.substr(8);
    if (starts_with(url, "http://")) return url.substr(7);
    return {};
}

// Slash, '@' and brackets are left out, so a path, a user name or a bracketed IPv6 address makes
// the host invalid.
bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
}

} // namespace

bool Browser::is_valid_host(std::string_view host) {
    const std::string_view rest = after_scheme(host);
    if (rest.empty()) return false;
    for (const char c : rest) {
        if (!is_host_char(c)) return false;
    }
    return rest.front() != '.' && rest.front() != '-' && rest.front() != ':';
}

bool Browser::is_openable_url(std::string_view url) {
    const std::string_view rest = after_scheme(url);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Printable ASCII without spaces: non-ASCII text must come percent-encoded.
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool Browser::set_notice_host(std::string_view host) {
    std::string_view h = host;
    while (!h.empty() && h.back() == '/') h.remove_suffix(1);
    if (!is_valid_host(h)) {
        ws::Log::error("Notice page host \"" + std::string(host) +
                       "\" refused: expected https://HOST or http://HOST[:PORT] without a path");
        return false;
    }
    host_slot() = std::string(h);
    return true;
}

const std::string& Browser::notice_host() { return host_slot(); }

std::string Browser::notice_url() { return host_slot() + std::string(kNoticePath); }

bool Browser::open(std::string_view url) {
    if (!is_openable_url(url)) {
        ws::Log::error("Browser: refused to open \"" + std::string(url) + "\": not a plain http(s) address");
        return false;
    }
    const std::string address(url);
    if (opener_slot()) {
        return opener_slot()(address);
    }
    return spawn("xdg-open", address);
}

void Browser::set_opener(Opener opener) { opener_slot() = std::move(opener); }

void Browser::reset_opener() { opener_slot() = nullptr; }

bool Browser::spawn(const std::string& program, const std::string& url) {
    reap_finished_children();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno. Zero means
    // the child was started, not that a page appeared.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        ws::Log::error("Browser: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    children().push_back(pid);
    ws::Log::debug("Browser: opening " + url);
    return true;
}

// Child pids survive this, since they are kept outside the launch state; the next spawn() still
// reaps them.
void Browser::reset() { launch_state().platform.browser = {}; }

} // namespace platform
