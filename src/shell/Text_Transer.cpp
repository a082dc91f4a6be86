#include "src/shell/Text_Transer.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "src/platform/Browser.h"

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte of a %XX escape at `at`, or -1.
int escaped_byte(const std::string& s, size_t at) {
    if (at + 2 >= s.size() || s[at] != '%') return -1;
    const int hi = hex_digit(s[at + 1]);
    const int lo = hex_digit(s[at + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// The length of the UTF-8 sequence that starts `bytes` at `at` (1 to 4),
// or 0 when it is not a whole, well-formed one.
size_t utf8_length(const std::vector<unsigned char>& bytes, size_t at) {
    const unsigned char lead = bytes[at];
    const size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (n == 0 || at + n > bytes.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((bytes[at + i] & 0xC0) != 0x80) return 0;
    }
    if (n == 3 && lead == 0xE0 && bytes[at + 1] < 0xA0) return 0; // overlong
    if (n == 3 && lead == 0xED && bytes[at + 1] >= 0xA0) return 0; // a surrogate
    if (n == 4 && lead == 0xF0 && bytes[at + 1] < 0x90) return 0;
    if (n == 4 && lead == 0xF4 && bytes[at + 1] >= 0x90) return 0;
    return n;
}

// Width on screen in the font's Latin characters: a Hangul (or other wide)
// character takes about two.
size_t width_of(const std::string& s) {
    size_t w = 0;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) w += 1;
        else if (b >= 0xC0) w += 2;
    }
    return w;
}

} // namespace

void Text_Transer::awake() { register_method("OnClick", [this] { OnClick(); }); }

void Text_Transer::OnClick() {
    if (platform::Browser::open_notice_page() || !status) return;
    status->text = "No web browser could be opened.\nThe notices are at\n" +
                   broken(readable(platform::Browser::notice_url()), kLineChars);
    status->game_object().set_active(true);
    if (show_status) show_status();
}

std::string Text_Transer::readable(const std::string& url) {
    std::string out;
    size_t at = 0;
    while (at < url.size()) {
        // A run of escapes of bytes above ASCII: the words of a language.
        std::vector<unsigned char> bytes;
        size_t end = at;
        for (int b = escaped_byte(url, end); b >= 0x80; b = escaped_byte(url, end)) {
            bytes.push_back(static_cast<unsigned char>(b));
            end += 3;
        }
        if (bytes.empty()) {
            out.push_back(url[at++]);
            continue;
        }
        // Whole characters are shown as themselves, anything else as written.
        size_t i = 0;
        while (i < bytes.size()) {
            const size_t n = utf8_length(bytes, i);
            if (n == 0) {
                out.append(url, at + 3 * i, 3);
                ++i;
                continue;
            }
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
        at = end;
    }
    return out;
}

std::string Text_Transer::broken(const std::string& address, size_t width) {
    // Pieces that end after a '/' or before a '?' or '&'.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if ((c == '?' || c == '&') && !pieces.back().empty()) pieces.emplace_back();
        pieces.back().push_back(c);
        if (c == '/' && i + 1 < address.size() && address[i + 1] != '/') pieces.emplace_back();
    }
    std::string out;
    size_t line = 0; // width of the line so far
    for (const std::string& piece : pieces) {
        const size_t w = width_of(piece);
        // A piece that fits a line is never split; a longer one goes on
        // where the line is.
        if (line > 0 && line + w > width && w <= width) {
            out.push_back('\n');
            line = 0;
        }
        // A piece longer than a line is cut between characters, never inside
        // a %XX escape.
        size_t i = 0;
        while (i < piece.size()) {
            size_t n = 1;
            while (i + n < piece.size() && (static_cast<unsigned char>(piece[i + n]) & 0xC0) == 0x80) ++n;
            if (piece[i] == '%' && i + 2 < piece.size()) n = 3;
            const std::string ch = piece.substr(i, n);
            if (line > 0 && line + width_of(ch) > width) {
                out.push_back('\n');
                line = 0;
            }
            out += ch;
            line += width_of(ch);
            i += n;
        }
    }
    return out;
}
