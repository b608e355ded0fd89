#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine::Crypto {
namespace {
constexpr size_t kAesKeyBytes = 32;
constexpr size_t kAesBlockBytes = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::string OpenSslError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

Result<> CheckKey(std::string_view key) {
    if (key.size() == kAesKeyBytes) return Result<>::Ok();
    return Result<>::Fail("AES-256 key must be exactly 32 bytes, got " + std::to_string(key.size()));
}

// One pass of EVP encryption or decryption over the whole input; ECB with the default PKCS#7 padding.
Result<> RunCipher(bool encrypt, std::string_view key, std::string_view in, std::string& out) {
    // OpenSSL counts bytes in int; larger inputs would be cut silently.
    if (in.size() > size_t(INT_MAX) - kAesBlockBytes)
        return Result<>::Fail("AES-256-ECB input is too large: " + std::to_string(in.size()) + " bytes");
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return Result<>::Fail("cannot create cipher context: " + OpenSslError());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1)
        return Result<>::Fail("cannot start AES-256-ECB: " + OpenSslError());
    std::string buffer(in.size() + kAesBlockBytes, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), Bytes(buffer), &written, Bytes(in), int(in.size())) != 1)
        return Result<>::Fail("AES-256-ECB failed: " + OpenSslError());
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(buffer) + written, &tail) != 1) {
        ERR_clear_error();
        return Result<>::Fail(encrypt
                                ? "AES-256-ECB failed to finish"
                                : "AES-256-ECB decryption failed: bad padding (wrong key or damaged data)");
    }
    buffer.resize(size_t(written) + size_t(tail));
    out = std::move(buffer);
    return Result<>::Ok();
}

bool IsBase64WhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsBase64Symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Drops white space and checks that what remains is padded standard Base64; '=' only closes the text.
Result<> CleanBase64(std::string_view text, std::string& clean, size_t& padding) {
    clean.clear();
    clean.reserve(text.size());
    padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsBase64WhiteSpace(c)) continue;
        if (c == '=') {
            ++padding;
        } else if (!IsBase64Symbol(c) || padding > 0) {
            return Result<>::Fail("Base64 text holds a stray byte at offset " + std::to_string(i));
        }
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0)
        return Result<>::Fail("Base64 text length is not a multiple of 4 (missing padding?)");
    if (padding > 2) return Result<>::Fail("Base64 text has too much padding");
    return Result<>::Ok();
}

std::string ToHex(std::string_view bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (unsigned char b : bytes) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xf]);
    }
    return hex;
}
}  // namespace

Result<> AesEcbEncrypt(std::string_view key, std::string_view plain, std::string& cipher) {
    if (Result<> r = CheckKey(key); !r) return r;
    return RunCipher(true, key, plain, cipher);
}

Result<> AesEcbDecrypt(std::string_view key, std::string_view cipher, std::string& plain) {
    if (Result<> r = CheckKey(key); !r) return r;
    if (cipher.empty() || cipher.size() % kAesBlockBytes != 0)
        return Result<>::Fail("AES-256-ECB cipher text must be a non-empty multiple of 16 bytes, got " +
                            std::to_string(cipher.size()));
    return RunCipher(false, key, cipher, plain);
}

std::string Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(Bytes(text), Bytes(bytes), int(bytes.size()));
    text.resize(size_t(n));
    return text;
}

Result<> Base64Decode(std::string_view text, std::string& bytes) {
    std::string clean;
    size_t padding = 0;
    if (Result<> r = CleanBase64(text, clean, padding); !r) return r;
    std::string out(clean.size() / 4 * 3, '\0');
    if (!clean.empty()) {
        int n = EVP_DecodeBlock(Bytes(out), Bytes(clean), int(clean.size()));
        if (n < 0) return Result<>::Fail("Base64 text cannot be decoded: " + OpenSslError());
        // EVP_DecodeBlock counts the padding as zero bytes; they are not part of the data.
        out.resize(size_t(n) - padding);
    }
    bytes = std::move(out);
    return Result<>::Ok();
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available: " + OpenSslError());
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string RandomHex(size_t count) {
    std::string raw(count, '\0');
    // A token from a failed generator would be guessable; stop instead of returning it.
    if (count > 0 && RAND_bytes(Bytes(raw), int(count)) != 1) {
        std::string why = "secure random bytes are not available: " + OpenSslError();
        Log::Error(why);
        throw std::runtime_error(why);
    }
    return ToHex(raw);
}

}  // namespace Engine::Crypto
