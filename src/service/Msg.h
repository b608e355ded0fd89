#pragma once
// Msg: the wire vocabulary of the game service. Every message is one JSON object whose "name" says
// which class it is; its keys are the fields below, spelled and ordered as here. Strings that hold
// nothing are written as null, and null reads as an empty string.
//
// Reading is strict, because every reply comes from outside: a string field is a string or null, an
// integer field a JSON integer within 32 bits, money a finite number from 0 to kMaxMoney; a key of
// the wrong kind makes the whole reply unreadable. Missing keys keep the defaults below and unknown
// keys are ignored. Timestamps arrive as Unix seconds and are turned into game-clock seconds
// (service/TimeManager.h) as they are read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/Result.h"

namespace ResultCodes {
// Made by the service.
inline constexpr const char* kSuccess = "0000";
inline constexpr const char* kBadSignature = "1002";
inline constexpr const char* kTokenRefused = "1003";  // missing, unknown or expired: sign in again
inline constexpr const char* kStaleUpload = "1004";
inline constexpr const char* kCashOutAccepted = "1005";
inline constexpr const char* kInsufficientBalance = "1006";
inline constexpr const char* kInvalidAccount = "1007";
inline constexpr const char* kRateLimited = "1008";
inline constexpr const char* kMalformedRequest = "1010";
inline constexpr const char* kUnknownRequestCode = "1011";
inline constexpr const char* kCashOutOnHold = "1013";
// Made by the game's transport.
inline constexpr const char* kNetworkError = "1000";  // no answer: refused, lost, timed out
inline constexpr const char* kHttpError = "1001";     // an HTTP error status (or a redirect)
inline constexpr const char* kUnreadable = "1009";    // a reply that does not read, or a failed handler
}  // namespace ResultCodes

namespace RequestCodes {
inline constexpr const char* kLottoDraw = "0000";
inline constexpr const char* kRaffleWinner = "0001";
inline constexpr const char* kRankingTop = "0002";
inline constexpr const char* kRankingInfo = "0003";
}  // namespace RequestCodes

struct Msg {
    // The one service-side table this game's records live in.
    static constexpr const char* kTable = "crossword";
    // Largest money amount a message may carry, in dollars or tokens.
    static constexpr double kMaxMoney = 10'000'000.0;

    struct RequestCode {
        std::string name = "RequestCode";
        std::string UserId;
        std::string Code;
    };
    struct CashOutData {
        std::string name = "CashOutData";
        std::string UserId;
        int32_t CashOutType = 0;  // 0 dollars to a PayPal account, 1 tokens for a gift card
        std::string Email;
        int32_t AdsCount = 0;
        std::string GameId;
        // Trailing keys of our own: the amount asked for, and the id that lets the service answer a
        // repeated request once. Written only when set.
        std::optional<float> Amount;
        std::string RequestId;
    };
    struct UserData {
        std::string name = "UserData";
        std::string UserId;
        int32_t Version = 0;
        std::string Table = kTable;
        int32_t Coin = 0;
        float Dollar = 0.0f;
        int32_t Ads = 0;
        std::string UserName;
        std::string Avatar;
        std::string GameData;  // the storage snapshot as one string
    };
    struct ResultCode {
        std::string name = "ResultCode";
        std::string Code;
    };
    struct AuthRequest {
        std::string name = "AuthRequest";
        std::string DeviceId;
        std::string FacebookId;
        std::string GameId;
        std::string Table = kTable;
    };
    struct LottoData {
        std::string name = "LottoData";
        std::string Number;     // six decimal numbers separated by commas
        int64_t Timestamp = 0;  // draw time, game clock
        int32_t RewardType = 0;
        int32_t RewardCount = 0;
    };
    struct WinnerData {
        std::string name = "WinnerData";
        std::string UserId;
        std::string Avatar;
        std::string UserName;
        int32_t Coin = 0;
    };
    struct Ranking {
        std::string name = "Ranking";
        std::vector<WinnerData> Winners;
    };
    struct RankingInfo {
        std::string name = "RankingInfo";
        std::string WinnerName;
        int64_t Deadline = 0;  // end of the leaderboard period, game clock
    };

    // A reply whose name is none of the nine classes.
    struct Unknown {
        std::string name;
    };
    using Any = std::variant<Unknown, RequestCode, CashOutData, UserData, ResultCode, AuthRequest, LottoData,
                             WinnerData, Ranking, RankingInfo>;

    // The compact JSON text of a message, as it is posted (and signed).
    static std::string Write(const AuthRequest& message);
    static std::string Write(const UserData& message);
    static std::string Write(const CashOutData& message);
    static std::string Write(const RequestCode& message);

    // Reads one reply body: the message of its name, Unknown for a name of no class, or why it does not
    // read (not a JSON object, no string "name", a field of the wrong kind or out of range).
    static Engine::Result<Any> ReadReply(std::string_view body);
};
