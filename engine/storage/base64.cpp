/*
 * Converts between raw bytes and padded Base64 text, both ways in groups of 24 bits: three bytes
 * on one side, four characters of 6 bits on the other. Encoding indexes the alphabet string;
 * decoding goes through a 256-entry table built from that same string at compile time, so the two
 * cannot drift apart. The decoder is strict about padding and gives no partial result on an error.
 */
#include "engine/storage/base64.h"

#include <array>
#include <cstdint>

namespace ws {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Negative, so these marks cannot collide with the character values 0 to 63.
constexpr int kInvalid = -1;
constexpr int kPad = -2;
constexpr int kSpace = -3;

constexpr std::array<int, 256> make_table() {
    std::array<int, 256> table{};
    for (int& v : table) {
        v = kInvalid;
    }
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    table['='] = kPad;
    for (const char c : {' ', '\t', '\n', '\r'}) {
        table[static_cast<unsigned char>(c)] = kSpace;
    }
    return table;
}

constexpr std::array<int, 256> kTable = make_table();

} // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three: 1 byte reserves 4, 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    base64_encode(bytes, out);
    return out;
}

void base64_encode(std::string_view bytes, std::string& out) {
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[n >> 18 & 63]);
        out.push_back(kAlphabet[n >> 12 & 63]);
        out.push_back(kAlphabet[n >> 6 & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, taken as the top of a group whose missing bits are zero. The
        // single byte "M" (77) gives 19 and 16, so "TQ==".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out.push_back(kAlphabet[n >> 18 & 63]);
        out.push_back(kAlphabet[n >> 12 & 63]);
        out.push_back(rest == 2 ? kAlphabet[n >> 6 & 63] : '=');
        out.push_back('=');
    }
}

std::optional<std::string> base64_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0; // bits of the current quantum
    int count = 0;           // characters in the current quantum, padding included
    int padding = 0;         // "=" seen; only more "=" may follow
    for (const char c : text) {
        const int v = kTable[static_cast<unsigned char>(c)];
        if (v == kSpace) {
            continue;
        }
        if (v == kInvalid) {
            return std::nullopt;
        }
        if (v == kPad) {
            // "=" may stand only in the last two places of a quantum.
            if (count < 2) {
                return std::nullopt;
            }
            ++padding;
        } else if (padding > 0) {
            return std::nullopt; // data after padding
        } else {
            group = group << 6 | static_cast<std::uint32_t>(v);
        }
        if (++count < 4) {
            continue;
        }
        // Each "=" stands for 6 absent bits; shifting them in puts the first byte back at bit 16.
        // For "TQ==" the group is 19 * 64 + 16 = 1232, and shifted by 12 its top byte is 77 again.
        const int data = 4 - padding;
        group <<= 6 * padding;
        out.push_back(static_cast<char>(group >> 16 & 0xFF));
        if (data >= 3) {
            out.push_back(static_cast<char>(group >> 8 & 0xFF));
        }
        if (data == 4) {
            out.push_back(static_cast<char>(group & 0xFF));
        }
        group = 0;
        count = 0;
        if (padding > 0) {
            // Any value above zero makes a later data character fail, and a later "=" fails on the
            // count, which is 0 again.
            padding = 3; // the text must end here
        }
    }
    // The text ended inside a quantum, as "TQ" without its padding does.
    if (count != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace ws
