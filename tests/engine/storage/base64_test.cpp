#include "engine/storage/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ws {
namespace {

TEST(Base64, Rfc4648TestVectorsBothWays) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes) << text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    for (size_t n = 0; n < 4; ++n) { // every padding case
        const std::string slice = bytes.substr(n);
        EXPECT_EQ(base64_decode(base64_encode(slice)), slice);
    }
    EXPECT_EQ(base64_encode("\xfb\xff"), "+/8=");
}

TEST(Base64, BadTextIsRejected) {
    const std::vector<std::string> bad = {
        "Zg",        // not a multiple of four
        "Zg=",       // short padding
        "Zm9vY",     // a stray character
        "Z===",      // too much padding
        "=Zm9",      // padding first
        "Zm=v",      // data after padding
        "Zg==Zm8=",  // padding in the middle
        "Zg===",     // padding past the end
        "Zm9v!A==",  // outside the alphabet
        "Zm9v-_==",  // the URL alphabet is not this one
        std::string("Zm\0v", 4),
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(base64_decode(text), std::nullopt) << text;
    }
    // White space between characters is skipped, as in the phone runtime.
    EXPECT_EQ(base64_decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(base64_decode(" Zg = = "), "f");
}

} // namespace
} // namespace ws
