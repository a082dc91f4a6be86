#pragma once
// QrCode: the pairing address as a QR symbol (libqrencode), as a square of
// modules a screen draws: dark(x, y) with y from the top.

#include <string_view>
#include <vector>

namespace platform {

class QrCode {
public:
    // Encodes `text` (error correction M). An empty code when it cannot.
    static QrCode encode(std::string_view text);

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool dark(int x, int y) const { return modules_[static_cast<size_t>(y * size_ + x)] != 0; }

private:
    int size_ = 0;
    std::vector<unsigned char> modules_;
};

} // namespace platform
