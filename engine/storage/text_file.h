#pragma once
// Whole-file text reading and writing. Writes are atomic: the text goes to a
// temporary file in the same folder, is flushed to the disk, and then
// replaces the target by a rename, so a failed or interrupted write leaves
// the old file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// The whole file, or nothing when it cannot be read. A missing file is not
// an error; any other failure (a folder, no permission) logs one error line.
std::optional<std::string> read_text_file(const std::filesystem::path& file);

// Replaces `file` with `text`, creating its parent folders. False, with one
// error line in the log, when the write fails; the old file is then intact.
bool write_text_file(const std::filesystem::path& file, std::string_view text);

} // namespace ws
