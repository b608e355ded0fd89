/*
 * Makes sign-in tokens, checks their form, and turns a token into the lower-case hex SHA-256 under
 * which it can be looked up.
 */
#include "auth/AccessToken.h"

#include <openssl/sha.h>

#include "engine/crypto/Crypto.h"

namespace Corvane {

std::string AccessToken::Generate() {
    return Engine::Crypto::RandomHex(32);
}

std::string AccessToken::Hash(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA256_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        // High four bits first: byte 0xA7 gives 10 and 7, written as "a7".
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

bool AccessToken::LooksValid(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace Corvane
