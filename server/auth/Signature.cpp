/*
 * Computes a body's signature from a shared key and compares it with the one received, in time
 * independent of where they differ.
 */
#include "auth/Signature.h"

#include <openssl/crypto.h>

#include "engine/crypto/Crypto.h"

namespace Corvane {

std::string SignBody(std::string_view key, std::string_view body) {
    std::string inner = Engine::Crypto::Md5Hex(std::string(body) + "/" + std::string(key));
    return Engine::Crypto::Md5Hex(std::string(key) + "/" + inner);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both, so the lengths must match first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool SignatureMatches(std::string_view key, std::string_view body, std::string_view signature) {
    return ConstantTimeEquals(SignBody(key, body), signature);
}

}  // namespace Corvane
