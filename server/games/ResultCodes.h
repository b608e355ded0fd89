#pragma once
// ResultCodes: the codes the service answers in a ResultCode message (HTTP 200), so that they reach the
// player. The game makes 1000, 1001 and 1009 itself for transport failures.
namespace Corvane::Codes {

inline constexpr const char* kSuccess = "0000";
inline constexpr const char* kBadSignature = "1002";
inline constexpr const char* kBadToken = "1003";  // missing, unknown, expired, or not this player's
inline constexpr const char* kStaleUpload = "1004";
inline constexpr const char* kCashOutAccepted = "1005";
inline constexpr const char* kInsufficientBalance = "1006";
inline constexpr const char* kInvalidAccount = "1007";
inline constexpr const char* kRateLimited = "1008";
inline constexpr const char* kMalformed = "1010";
inline constexpr const char* kUnknownRequestCode = "1011";
inline constexpr const char* kCashOutOnHold = "1013";

}  // namespace Corvane::Codes
