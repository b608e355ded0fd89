#pragma once
// Signature: the sign-in request's proof that it comes from our game. The game signs the exact bytes it
// posts: S = md5(key + "/" + md5(body + "/" + key)), lower-case hex, sent as the "Token" header. The
// service checks it on the raw body, before anything is parsed, in constant time.
#include <string>
#include <string_view>

namespace Corvane {

std::string SignBody(std::string_view key, std::string_view body);
bool SignatureMatches(std::string_view key, std::string_view body, std::string_view signature);
// Equality of two texts in time that depends only on their lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace Corvane
