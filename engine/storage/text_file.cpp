/*
 * Reads and writes whole files through POSIX descriptors, each held by an Fd so that early returns
 * close it. Reading gathers chunks up to a limit and reports a status; read_text_file turns that
 * status into an optional and a log line. Writing goes in a fixed order: temporary file, flush,
 * close, rename, folder flush. The target's name is untouched until the rename, so a failure
 * before it only has the temporary to remove.
 */
#include "engine/storage/text_file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace ws {

namespace {

std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A file descriptor closed on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    // A copy would close the same descriptor a second time.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; the close's own error matters for a write.
    int reset() {
        // The member is cleared even when close fails, so the destructor cannot close a number
        // that may by then belong to another file.
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// One write may take only part of the text, so the loop goes on from where it stopped. On false,
// errno still holds the cause for the caller.
bool write_all(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Opens a new temporary file next to `file`. The name is unique to this
// process and call, and O_EXCL refuses to reuse any existing file.
int open_temporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    // Only a name clash is worth another try, with the next counter value. Any other error returns
    // at once with errno intact. The name used goes back through `temporary`, which the caller
    // needs for the rename or the unlink.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = file;
        temporary.replace_filename("." + file.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                                   std::to_string(counter++));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable.
void sync_folder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

} // namespace

TextFileRead read_text_file_bounded(const std::filesystem::path& file, std::size_t max_bytes) {
    TextFileRead out;
    // Opened without blocking, and a named pipe or socket is refused: one
    // with no writer would otherwise hold the program at its start for ever.
    // (A device is read up to the limit like a file.)
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // Only ENOENT counts as missing; a file without read permission, for example, is Failed.
        out.status = errno == ENOENT ? TextFileRead::Status::Missing : TextFileRead::Status::Failed;
        out.reason = errno_text(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        out.status = TextFileRead::Status::Failed;
        out.reason = "a named pipe or socket, not a regular file";
        return out;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) {
            out.status = TextFileRead::Status::Ok;
            return out;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            out.status = TextFileRead::Status::Failed;
            out.reason = errno_text(errno);
            out.text.clear();
            return out;
        }
        // Tested before appending, so the text never grows past the limit. With a limit of 100000,
        // a first chunk of 65536 is kept and a second full one (131072) is refused; a file of
        // exactly 100000 bytes passes.
        if (out.text.size() + static_cast<size_t>(n) > max_bytes) {
            out.status = TextFileRead::Status::TooLarge;
            out.reason = "larger than " + std::to_string(max_bytes) + " bytes";
            out.text.clear();
            out.text.shrink_to_fit();
            return out;
        }
        out.text.append(buffer, static_cast<size_t>(n));
    }
}

std::optional<std::string> read_text_file(const std::filesystem::path& file, std::size_t max_bytes) {
    TextFileRead r = read_text_file_bounded(file, max_bytes);
    switch (r.status) {
    // A member of a local is not moved by itself on return; without the move the whole text would
    // be copied.
    case TextFileRead::Status::Ok: return std::move(r.text);
    case TextFileRead::Status::Missing: return std::nullopt;
    case TextFileRead::Status::TooLarge:
    case TextFileRead::Status::Failed: break;
    }
    Log::error("Storage: cannot read " + file.string() + " (" + r.reason + ")");
    return std::nullopt;
}

bool write_text_file(const std::filesystem::path& file, std::string_view text) {
    const auto fail = [&](const std::string& reason) {
        Log::error("Storage: cannot write " + file.string() + " (" + reason + "); the old file is kept");
        return false;
    };
    // A path ending in a slash, such as "saves/", names no file to replace.
    if (file.filename().empty()) {
        return fail("no file name");
    }
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent to create; sync_folder then flushes "." instead.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return fail(ec.message());
        }
    }

    std::filesystem::path temporary;
    Fd fd(open_temporary(file, temporary));
    if (!fd.valid()) {
        return fail(errno_text(errno));
    }
    // The error comes in by value, so the close and unlink here cannot change what is logged.
    const auto discard = [&](int error) {
        fd.reset();
        ::unlink(temporary.c_str());
        return fail(errno_text(error));
    };
    // The data must be on the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    if (!write_all(fd.get(), text) || ::fsync(fd.get()) != 0) {
        return discard(errno);
    }
    // Some file systems report a failed write only at close, so this must succeed before the
    // rename. errno is saved first because unlink may overwrite it.
    if (fd.reset() != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(errno_text(error));
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(errno_text(error));
    }
    sync_folder(folder);
    return true;
}

} // namespace ws
