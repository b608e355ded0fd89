#pragma once
// OperatorPassword: the console's password, read from a secret file (its first line). Only a salted
// SHA-256 of it is kept in memory, and a try is compared with it in constant time.
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Corvane {

class OperatorPassword {
public:
    // Fails when the file cannot be read or holds no password; the message never quotes the file.
    static Engine::Result<OperatorPassword> FromFile(const std::string& path);
    static OperatorPassword FromText(std::string_view password);

    bool Matches(std::string_view attempt) const;

private:
    OperatorPassword(std::string salt, std::string hash) : salt_(std::move(salt)), hash_(std::move(hash)) {}
    std::string salt_, hash_;
};

}  // namespace Corvane
