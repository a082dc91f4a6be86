#pragma once
// Whole-file text reading and writing. Writes are atomic: the text goes to a
// temporary file in the same folder, is flushed to the disk, and then
// replaces the target by a rename, so a failed or interrupted write leaves
// the old file as it was.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// No file the game reads is anywhere near this; a larger one (or an endless
// one such as /dev/zero) is refused before it can fill the memory.
inline constexpr std::size_t kMaxTextFileBytes = 64u << 20;

// What a bounded read found, for callers that tell the player themselves.
struct TextFileRead {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string text;   // the whole file when Ok
    std::string reason; // what went wrong, for a message, when not Ok
};

// Reads the whole file, but never more than `max_bytes`: a longer file is
// refused as TooLarge without reading on. Logs nothing.
TextFileRead read_text_file_bounded(const std::filesystem::path& file, std::size_t max_bytes);

// The whole file, or nothing when it cannot be read. A missing file is not
// an error; any other failure (a folder, no permission, larger than
// `max_bytes`) logs one error line.
std::optional<std::string> read_text_file(const std::filesystem::path& file,
                                          std::size_t max_bytes = kMaxTextFileBytes);

// Replaces `file` with `text`, creating its parent folders. False, with one
// error line in the log, when the write fails; the old file is then intact.
bool write_text_file(const std::filesystem::path& file, std::string_view text);

} // namespace ws
