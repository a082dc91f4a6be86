#pragma once
// GestureReports: the raw callback texts a gesture source hands over in one
// frame. Its strings are kept from frame to frame and written over, so a
// watch reporting every frame costs no heap once the longest report so far
// has been seen.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GestureReports {
public:
    // Forgets the texts; their storage stays for the next frame.
    void clear() { used_ = 0; }
    void add(std::string_view text) { next().assign(text); }
    // An empty text at the end, to be written in place.
    std::string& next() {
        if (used_ == texts_.size()) texts_.emplace_back();
        std::string& text = texts_[used_++];
        text.clear();
        return text;
    }

    size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    const std::string& operator[](size_t i) const { return texts_[i]; }
    const std::string* begin() const { return texts_.data(); }
    const std::string* end() const { return texts_.data() + used_; }

private:
    std::vector<std::string> texts_;
    size_t used_ = 0;
};

} // namespace platform
