/*
 * Gives a test its own folder on disk, and helpers that move whole files in and out as raw bytes
 * for exact comparison.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ws::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ws-storage-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer. If it fails, path_
        // stays empty.
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace ws::test
