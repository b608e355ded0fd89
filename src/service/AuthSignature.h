#pragma once
// AuthSignature: the signature of a sign-in request, sent as its "Token" header so that the service
// can tell the game's own requests: md5(key + "/" + md5(body + "/" + key)), lower-case hex, over
// exactly the bytes that are posted. The key is the setting "service.signingKey".
#include <string>
#include <string_view>

namespace AuthSignature {
std::string Sign(std::string_view body, std::string_view key);
}
