#pragma once
// PhoneSecurity: the phone controller's secrets.
//
// - The pairing token: 128 random bits from OpenSSL's CSPRNG, as 32 hex
//   digits, shown once (in the QR code and the address). Only its SHA-256
//   is kept (in memory and the preference store), so neither the log nor
//   the data folder holds a token that would let another device steer.
// - The server's certificate: a self-signed one made on first use and kept
//   in the data folder (phone-controller.pem, the key and the certificate,
//   mode 0600), so the phone's one-time exception holds on later launches.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kPhoneTokenChars = 32;

// A fresh token; empty only if the random source failed (logged).
std::string make_phone_token();
// The token's SHA-256 in hex: what is stored and compared.
std::string phone_token_hash(std::string_view token);
// True when `token` has the token's form and its hash equals `hash`,
// compared in constant time.
bool phone_token_matches(std::string_view token, std::string_view hash);

// The certificate file in `folder`, made (EC P-256, ten years, for the
// names "wristsports" and "localhost") when missing or unreadable. Empty,
// with `error` set, when it can be neither read nor made.
std::filesystem::path ensure_phone_certificate(const std::filesystem::path& folder, std::string& error);
inline constexpr const char* kPhoneCertificateFile = "phone-controller.pem";

// The SHA-256 fingerprint of the certificate in `file` ("AB:CD:..."), for the
// options screen, so a careful player can match it on the phone; empty when
// unreadable.
std::string phone_certificate_fingerprint(const std::filesystem::path& file);

} // namespace platform
