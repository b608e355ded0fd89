#include "service/AuthSignature.h"

#include "framework/Utility.h"

namespace AuthSignature {
std::string Sign(std::string_view body, std::string_view key) {
    std::string inner = TorviGame::Utility::Md5Sum(std::string(body) + "/" + std::string(key));
    return TorviGame::Utility::Md5Sum(std::string(key) + "/" + inner);
}
}  // namespace AuthSignature
