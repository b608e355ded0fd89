#pragma once
// Crypto: the cryptographic primitives the game and its tools share, over OpenSSL.
// Keys and texts are byte strings (std::string holding raw bytes). A call that fails leaves its output
// argument untouched and says why in the Result.
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Engine::Crypto {

// AES with a 256-bit key (exactly 32 bytes) in ECB mode with PKCS#7 padding; no IV.
Result<> AesEcbEncrypt(std::string_view key, std::string_view plain, std::string& cipher);
Result<> AesEcbDecrypt(std::string_view key, std::string_view cipher, std::string& plain);

// Standard Base64 with padding. Decoding ignores white space and fails on any other stray byte.
std::string Base64Encode(std::string_view bytes);
Result<> Base64Decode(std::string_view text, std::string& bytes);

// MD5 digest as 32 lower-case hex digits. Throws std::runtime_error when the library offers no MD5.
std::string Md5Hex(std::string_view bytes);
// SHA-256 digest as 64 lower-case hex digits (content bundles name and check their files by it).
std::string Sha256Hex(std::string_view bytes);

// `count` cryptographically random bytes as lower-case hex (2 * count digits). Throws rather than
// return a guessable token when the system has no secure random source.
std::string RandomHex(size_t count);

}  // namespace Engine::Crypto
