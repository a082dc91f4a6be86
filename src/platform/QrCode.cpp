/*
 * Turns text into a square grid of dark and light modules with libqrencode.
 */
#include "src/platform/QrCode.h"

#include <string>

#include <qrencode.h>

namespace platform {

QrCode QrCode::encode(std::string_view text) {
    QrCode out;
    const std::string s(text);
    QRcode* code = QRcode_encodeString8bit(s.c_str(), 0, QR_ECLEVEL_M);
    if (!code) return out;
    out.size_ = code->width;
    out.modules_.resize(static_cast<size_t>(code->width * code->width));
    // libqrencode keeps the colour in each byte's lowest bit; the higher bits describe the
    // module's role.
    for (size_t i = 0; i < out.modules_.size(); ++i) out.modules_[i] = code->data[i] & 1;
    QRcode_free(code);
    return out;
}

} // namespace platform
