/*
 * Encrypts and decrypts with AES-256-ECB, hashes and draws random bytes through OpenSSL, and
 * decodes Base64 with its own table-driven code. Problems with the cipher or with Base64 input
 * come back as a failed Result, while a digest or random generator that does not work throws.
 * Cipher and Base64 results are built in a local buffer and moved to the caller's string only on
 * success. Base64 decoding has three speeds: 32 symbols at a time with AVX2, then groups of four,
 * then single symbols around white space and at the end.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine::Crypto {
namespace {
constexpr size_t kAesKeyBytes = 32;
constexpr size_t kAesBlockBytes = 16;

// Lets unique_ptr free the context on every return path of RunCipher.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Reports the oldest queued error and empties the rest of the thread's queue, so a later failure
// does not pick up a stale message.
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

// OpenSSL receives only a pointer to the key and reads 32 bytes from it, so a shorter key would be
// read past its end.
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
    // ECB uses no initialisation vector, hence the null before the direction flag.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1)
        return Result<>::Fail("cannot start AES-256-ECB: " + OpenSslError());
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes encrypt to 16, and 16
    // bytes encrypt to 32.
    std::string buffer(in.size() + kAesBlockBytes, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), Bytes(buffer), &written, Bytes(in), int(in.size())) != 1)
        return Result<>::Fail("AES-256-ECB failed: " + OpenSslError());
    int tail = 0;
    // Writes the last block: when encrypting, the padded one; when decrypting, the block held back
    // by the update call, whose padding is checked here.
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(buffer) + written, &tail) != 1) {
        ERR_clear_error();
        return Result<>::Fail(encrypt
                                  ? "AES-256-ECB failed to finish"
                                  : "AES-256-ECB decryption failed: bad padding (wrong key or damaged data)");
    }
    buffer.resize(size_t(written) + size_t(tail));
    // `out` is touched only now, so it keeps its old content on failure, and `in` may be a view of
    // it.
    out = std::move(buffer);
    return Result<>::Ok();
}

// Values of the Base64 symbols; the rest is white space, padding or a stray byte.
constexpr uint8_t kSpace = 64, kPad = 65, kStray = 255;
// Everything starts as stray, then the known bytes are overwritten: 'A' becomes 0, 'a' 26, '0' 52
// and '/' 63. The special marks are all 64 or more, so `value < 64` means a plain symbol.
constexpr std::array<uint8_t, 256> Base64Values() {
    std::array<uint8_t, 256> values{};
    values.fill(kStray);
    const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t v = 0; v < 64; ++v) values[uint8_t(symbols[v])] = v;
    for (char c : {' ', '\t', '\n', '\r', '\v', '\f'}) values[uint8_t(c)] = kSpace;
    values[uint8_t('=')] = kPad;
    return values;
}
constexpr std::array<uint8_t, 256> kBase64Values = Base64Values();

Result<> StrayByte(size_t offset) {
    return Result<>::Fail("Base64 text holds a stray byte at offset " + std::to_string(offset));
}

// The same values, shifted into place for each position of a group of four symbols, with kNotSymbol
// for every other byte, so that one test tells whether a group is four plain symbols.
constexpr uint32_t kNotSymbol = 1u << 24;
// The shifts are 18, 12, 6 and 0, so OR-ing one entry from each table gives the 24 bits of a
// group. "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
constexpr std::array<std::array<uint32_t, 256>, 4> ShiftedBase64Values() {
    std::array<std::array<uint32_t, 256>, 4> shifted{};
    for (int position = 0; position < 4; ++position)
        for (int byte = 0; byte < 256; ++byte) {
            const uint8_t value = kBase64Values[size_t(byte)];
            shifted[size_t(position)][size_t(byte)] =
                value < 64 ? uint32_t(value) << (6 * (3 - position)) : kNotSymbol;
        }
    return shifted;
}
constexpr std::array<std::array<uint32_t, 256>, 4> kShiftedBase64 = ShiftedBase64Values();

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// 32 symbols at a time where the processor has AVX2: each byte is checked and mapped to its six
// bits through nibble lookups, and the bits are packed into 24 bytes. Returns the symbols used, a
// multiple of 32; it stops before the first block holding anything but plain symbols (white space,
// '=', a stray byte), which the caller reads one by one. Writes up to 8 bytes past what it decodes.
__attribute__((target("avx2"))) size_t DecodeBase64Blocks(const unsigned char* in, size_t size,
                                                          char*& write) {
    // The low and high nibble of a byte each pick a set of bits, and the byte is a plain symbol
    // when the two sets share none. Each table is written twice because the shuffle looks up
    // separately in each 128-bit half.
    const __m256i lowNibbleClasses = _mm256_setr_epi8(
        0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A, 0x15,
        0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i highNibbleClasses = _mm256_setr_epi8(
        0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
        0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
                                             19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i slash = _mm256_set1_epi8(0x2F);
    const __m256i pairs = _mm256_set1_epi32(0x01400140);
    const __m256i quads = _mm256_set1_epi32(0x00011000);
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                           5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // The shift works on 32-bit units and drags in bits of the neighbouring byte. The mask
        // leaves bit 5 in, which does no harm, since the shuffle looks only at the low four bits
        // and bit 7.
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), slash);
        const __m256i low = _mm256_and_si256(text, slash);
        const __m256i lowClass = _mm256_shuffle_epi8(lowNibbleClasses, low);
        const __m256i highClass = _mm256_shuffle_epi8(highNibbleClasses, high);
        if (!_mm256_testz_si256(lowClass, highClass)) break;  // not all plain symbols
        const __m256i isSlash = _mm256_cmpeq_epi8(text, slash);
        // The high nibble picks the offset to add: 'A' is 65 - 65 = 0. '/' shares its nibble with
        // '+', so the compare result, -1, moves it to the entry before: 47 + 16 = 63.
        const __m256i values =
            _mm256_add_epi8(text, _mm256_shuffle_epi8(offsets, _mm256_add_epi8(isSlash, high)));
        // Joins four 6-bit values in two steps, first a * 64 + b, then pair * 4096 + pair. For
        // "TWFu" that is 1238 and 366, then 5071214, which is 0x4D616E.
        const __m256i packed = _mm256_madd_epi16(_mm256_maddubs_epi16(values, pairs), quads);
        // Puts the three bytes of each 32-bit unit in text order at the front of its half, then
        // closes the gap between the two 12-byte halves.
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(packed, order), lanes);
        // Stores 32 bytes though only 24 count, which is why the output needs 8 spare bytes.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(write), bytes);
        write += 24;
    }
    return i;
}

// Asked at run time, because the block decoder is built for AVX2 whatever the processor, and
// running it without that support would crash.
bool HasAvx2() {
    return __builtin_cpu_supports("avx2");
}
#else
// Uses no symbols, so the caller's loop over groups of four reads the whole text.
size_t DecodeBase64Blocks(const unsigned char*, size_t, char*&) {
    return 0;
}
bool HasAvx2() {
    return false;
}
#endif

// Decodes in one pass: runs of whole groups of four symbols go straight through; white space
// anywhere is skipped; '=' only closes the text.
Result<> DecodeBase64(std::string_view text, std::string& out) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    // Spare bytes: blocks and groups are written whole, the bytes past what they decode
    // overwritten by what follows.
    out.resize(size / 4 * 3 + 8);
    char* write = out.data();
    uint32_t group = 0;
    size_t symbols = 0;  // of the group being read
    size_t i = 0;
    const bool wide = HasAvx2();
    while (i < size) {
        // The fast paths need a group boundary, since bits already waiting in `group` would be
        // lost. After white space inside a group, single symbols finish that group and the next
        // turn is fast again.
        if (symbols == 0) {
            if (wide) i += DecodeBase64Blocks(in + i, size - i, write);
            for (; i + 4 <= size; i += 4) {
                const uint32_t bits = kShiftedBase64[0][in[i]] | kShiftedBase64[1][in[i + 1]] |
                                      kShiftedBase64[2][in[i + 2]] | kShiftedBase64[3][in[i + 3]];
                // Any byte that is not a plain symbol sets bit 24, while four plain ones stay
                // below it.
                if (bits >= kNotSymbol) break;
                if constexpr (std::endian::native == std::endian::little) {
                    // 0x4D616E becomes 0x4D616E00 and, swapped, lies in memory as 4D 61 6E 00. The
                    // fourth byte is overwritten by the next group or cut off at the end.
                    const uint32_t bytes = __builtin_bswap32(bits << 8);  // the three bytes in memory order
                    std::memcpy(write, &bytes, 4);
                } else {
                    const uint32_t bytes = bits << 8;
                    std::memcpy(write, &bytes, 4);
                }
                write += 3;
            }
            // Without this, text ending on a whole group would be read one byte past its end.
            if (i == size) break;
        }
        const uint8_t value = kBase64Values[in[i]];
        if (value == kSpace) {
            ++i;
            continue;
        }
        // Left unconsumed, so that the loop below counts it.
        if (value == kPad) break;
        if (value == kStray) return StrayByte(i);
        group = group << 6 | value;
        if (++symbols == 4) {
            *write++ = char(group >> 16);
            *write++ = char(group >> 8);
            *write++ = char(group);
            symbols = 0;
            group = 0;
        }
        ++i;
    }
    size_t padding = 0;
    // After the first '=' only more '=' and white space may follow: "TQ==TQ==" fails at offset 4.
    for (; i < size; ++i) {
        const uint8_t value = kBase64Values[in[i]];
        if (value == kPad) {
            ++padding;
        } else if (value != kSpace) {
            return StrayByte(i);
        }
    }
    // `symbols` now holds just the 0 to 3 symbols of an unfinished group. "TWE=" passes with 3 +
    // 1, while "TWE" fails.
    if ((symbols + padding) % 4 != 0)
        return Result<>::Fail("Base64 text length is not a multiple of 4 (missing padding?)");
    // One leftover symbol would need three '=' and is refused here, so only 0, 2 or 3 symbols get
    // past this point.
    if (padding > 2 || (padding > 0 && symbols + padding != 4))
        return Result<>::Fail("Base64 text has too much padding");
    // Two symbols carry 12 bits, of which the top 8 are the byte: "TQ==" gives 1232 >> 4 = 77,
    // 'M'. Three carry 18 bits, so two bytes come out and the lowest 2 bits are dropped.
    if (symbols == 2) *write++ = char(group >> 4);
    if (symbols == 3) {
        *write++ = char(group >> 10);
        *write++ = char(group >> 2);
    }
    out.resize(size_t(write - out.data()));
    return Result<>::Ok();
}

std::string ToHex(std::string_view bytes) {
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    // The loop variable is unsigned so that bytes from 0x80 up give an index of 8 to 15 rather
    // than a negative one.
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
    // Padding makes even an empty plain text one full block, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % kAesBlockBytes != 0)
        return Result<>::Fail("AES-256-ECB cipher text must be a non-empty multiple of 16 bytes, got " +
                              std::to_string(cipher.size()));
    return RunCipher(false, key, cipher, plain);
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus the terminating zero that
    // EVP_EncodeBlock writes but does not count: 4 bytes need 9, and `n` is 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(Bytes(text), Bytes(bytes), int(bytes.size()));
    text.resize(size_t(n));
    return text;
}

Result<> Base64Decode(std::string_view text, std::string& bytes) {
    // DecodeBase64 resizes and fills its output before it knows the text is valid, so it works on
    // a local string.
    std::string out;
    TRY(DecodeBase64(text, out));
    bytes = std::move(out);
    return Result<>::Ok();
}

// The digest is 16 bytes, giving 32 hex digits. Some OpenSSL configurations refuse MD5, which
// surfaces here as an exception.
std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available: " + OpenSslError());
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available: " + OpenSslError());
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// `count` is in bytes, so the text is twice as long: 16 gives 32 digits. Zero gives an empty
// string without asking the generator.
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
