/*
 * Makes and checks the two secrets behind the phone link: a random pairing token, known to the
 * server only by its hash, and a self-signed TLS certificate kept on disk with its key.
 * ensure_phone_certificate reuses the file while it passes certificate_usable, and otherwise
 * builds a new pair through make_certificate and swaps it in by rename. The PEM file holds the key
 * first and the certificate second, and its readers here follow that order. OpenSSL objects and
 * files sit in unique_ptrs with their own deleters, so early returns release them. Failures come
 * back as empty values or false.
 */
#include "src/platform/PhoneSecurity.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "engine/core/log.h"

namespace platform {

namespace {

// Two lower-case digits per byte, high half first, with the separator between bytes but not at the
// ends: the bytes 0xab 0x05 with ":" give "ab:05".
std::string hex(const unsigned char* bytes, size_t n, const char* separator = "") {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) out += separator;
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Upper-case digits fail too, because hex() writes lower case and the hash is taken over the text,
// where "AB" and "ab" differ.
bool is_token_text(std::string_view t) {
    if (t.size() != kPhoneTokenChars) return false;
    for (const char c : t) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};

// True when `file` holds a key and a certificate that is valid now.
bool certificate_usable(const std::filesystem::path& file) {
    std::unique_ptr<FILE, FileClose> f(std::fopen(file.c_str(), "r"));
    if (!f) return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<X509, CertFree> cert(PEM_read_X509(f.get(), nullptr, nullptr, nullptr));
    if (!key || !cert) return false;
    // X509_cmp_current_time gives 0 on an unreadable date, so the test for more than 0 turns that
    // down along with an expired one. The second check makes sure the key belongs to this
    // certificate.
    return X509_cmp_current_time(X509_get0_notAfter(cert.get())) > 0 && X509_check_private_key(cert.get(), key.get());
}

std::unique_ptr<X509, CertFree> make_certificate(EVP_PKEY* key) {
    std::unique_ptr<X509, CertFree> cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from zero, so 2 means X.509 version 3, which extensions such as the
    // alternative names below need.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
    serial[0] &= 0x7f; // a positive serial number
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    constexpr long kTenYears = 10L * 365 * 24 * 3600;
    // Valid from an hour ago, so a phone whose clock runs a little behind does not see a
    // certificate from the future.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kTenYears);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Wristsports phone controller"),
                               -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name,
                                                  "DNS:wristsports,DNS:localhost,IP:127.0.0.1")) {
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would make it invalid.
    if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
    return cert;
}

} // namespace

std::string make_phone_token() {
    // Each byte becomes two digits, so 16 random bytes fill the 32 characters that is_token_text
    // expects.
    unsigned char bytes[kPhoneTokenChars / 2];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        ws::Log::error("Phone controller: the random source failed; no pairing code can be made");
        return {};
    }
    return hex(bytes, sizeof bytes);
}

// Hashes the token's text, not the 16 bytes it spells. SHA-256 gives 32 bytes, hence the 64 digits
// phone_token_matches asks for.
std::string phone_token_hash(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(token.data(), token.size(), digest, &n, EVP_sha256(), nullptr);
    return hex(digest, n);
}

bool phone_token_matches(std::string_view token, std::string_view hash) {
    // The length check keeps the comparison below inside `hash`, and makes an empty hash match no
    // token at all.
    if (!is_token_text(token) || hash.size() != 64) return false;
    const std::string h = phone_token_hash(token);
    return CRYPTO_memcmp(h.data(), hash.data(), h.size()) == 0;
}

std::filesystem::path ensure_phone_certificate(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kPhoneCertificateFile;
    if (certificate_usable(file)) return file;
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    if (!key) {
        error = "cannot make a key for the phone controller's certificate";
        return {};
    }
    const auto cert = make_certificate(key.get());
    if (!cert) {
        error = "cannot make the phone controller's certificate";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Written beside, then renamed: a crash leaves the old file or none, and
    // the key is never readable by others, not even for a moment.
    const std::filesystem::path temp = folder / (std::string(kPhoneCertificateFile) + ".new");
    // A leftover from an interrupted run would make the O_EXCL open below fail.
    std::filesystem::remove(temp, ec);
    // O_EXCL insists on creating the file itself, so the 0600 mode holds from the first byte. A
    // folder that could not be created also shows up here, as a failed open.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp.string();
        return {};
    }
    // From here the FILE owns the descriptor and closes it; only when fdopen fails must it be
    // closed by hand.
    std::unique_ptr<FILE, FileClose> f(::fdopen(fd, "w"));
    if (!f) {
        ::close(fd);
        error = "cannot write " + temp.string();
        return {};
    }
    // Key before certificate, as the readers expect. fflush hands the data to the system and fsync
    // puts it on the disk, so the rename below cannot expose a half-written file.
    const bool written = PEM_write_PrivateKey(f.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
                         PEM_write_X509(f.get(), cert.get()) == 1 && std::fflush(f.get()) == 0 &&
                         ::fsync(::fileno(f.get())) == 0;
    f.reset();
    if (!written) {
        std::filesystem::remove(temp, ec);
        error = "cannot write " + temp.string();
        return {};
    }
    // Both paths are in one folder, so the rename replaces the old file in a single step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "cannot replace " + file.string();
        return {};
    }
    ws::Log::debug("Phone controller: made a new certificate in " + file.string());
    return file;
}

std::string phone_certificate_fingerprint(const std::filesystem::path& file) {
    std::unique_ptr<FILE, FileClose> f(std::fopen(file.c_str(), "r"));
    if (!f) return {};
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<X509, CertFree> cert(PEM_read_X509(f.get(), nullptr, nullptr, nullptr));
    if (!cert) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(cert.get(), EVP_sha256(), digest, &n) != 1) return {};
    // 32 bytes give 95 characters: 64 digits and 31 colons.
    std::string text = hex(digest, n, ":");
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace platform
