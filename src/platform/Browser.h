#pragma once
// Browser: opens a web page in the desktop's browser. The address goes to the
// desktop's opener (xdg-open) as one argument of a spawned process, never
// through a shell, so nothing in it is ever read as a command.
//
// The maker's notice page lives on a host that the program's settings give
// (--notice-host); the path is fixed. Tests replace the opener so that no
// browser starts.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Browser {
public:
    // Hands a checked address to the desktop; true when the opener took it.
    using Opener = std::function<bool(const std::string& url)>;

    // The path and query of the notice page under its host.
    static constexpr std::string_view kNoticePath =
        "/view/brenlow/%ED%99%88/%EA%B3%B5%EC%A7%80%EC%82%AC%ED%95%AD?authuser=0";
    static constexpr std::string_view kDefaultNoticeHost = "https://sites.google.com";

    // "https://host" or "http://host[:port]", without a path. A host that is
    // not of that form is refused with a log line and the previous one stays.
    static bool set_notice_host(std::string_view host);
    static const std::string& notice_host();
    static std::string notice_url();

    // Opens an http or https address. Anything else (another scheme, spaces,
    // control characters, an empty host) is refused with a log line.
    static bool open(std::string_view url);
    static bool open_notice_page() { return open(notice_url()); }

    // The opener used by open(); the default spawns xdg-open.
    static void set_opener(Opener opener);
    static void reset_opener();
    // Runs `program url` as a child process found on PATH (argv, no shell).
    static bool spawn(const std::string& program, const std::string& url);

    // A well-formed http(s) address (see open()).
    static bool is_openable_url(std::string_view url);
    static bool is_valid_host(std::string_view host);

    // The host and opener of a fresh launch.
    static void reset();
};

} // namespace platform
