/*
 * Turns the first line of a secret file into a salted hash and checks sign-in attempts by hashing
 * them with the same stored salt.
 */
#include "console/OperatorPassword.h"

#include <fstream>

#include "auth/AccessToken.h"
#include "auth/Signature.h"

namespace Corvane {

Engine::Result<OperatorPassword> OperatorPassword::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Engine::Fail("console password file " + path + " cannot be read");
    std::string line;
    std::getline(in, line);
    // Binary mode keeps the carriage return of a CRLF file; left in, it would become part of the
    // password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return Engine::Fail("console password file " + path + " holds no password");
    return FromText(line);
}

OperatorPassword OperatorPassword::FromText(std::string_view password) {
    std::string salt = AccessToken::Generate();
    return OperatorPassword(salt, AccessToken::Hash(salt + std::string(password)));
}

bool OperatorPassword::Matches(std::string_view attempt) const {
    return ConstantTimeEquals(AccessToken::Hash(salt_ + std::string(attempt)), hash_);
}

}  // namespace Corvane
