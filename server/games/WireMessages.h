#pragma once
// WireMessages: the messages the service reads and writes, in the game's JSON form. Each is one
// object whose "name" says what it is; keys are read strictly: strings are strings or null,
// integers are JSON integers within 32 bits, money is a finite number within range. Missing keys
// keep their defaults, unknown keys are ignored. A reader fails (the caller answers "1010") on
// anything else. Writers put the keys in the game's order and a string that holds nothing as null.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace Corvane {

struct AuthRequestMsg {
    std::string DeviceId, FacebookId, GameId, Table;
};

struct UserDataMsg {
    std::string UserId;
    int32_t Version = 0;
    std::string Table = "crossword";
    int32_t Coin = 0;
    double Dollar = 0;
    int32_t Ads = 0;
    std::string UserName, Avatar, GameData;
};

struct CashOutDataMsg {
    std::string UserId;
    int32_t CashOutType = 0;
    std::string Email;
    int32_t AdsCount = 0;
    std::string GameId;
    std::optional<double> Amount;  // dollars (type 0) or tokens (type 1); absent from older games
    std::string RequestId;         // empty when absent
};

struct RequestCodeMsg {
    std::string UserId, Code;
};

struct WinnerDataMsg {
    std::string UserId, Avatar, UserName;
    int32_t Coin = 0;
};

struct LottoDataMsg {
    std::vector<int32_t> numbers;  // six: five from 1..60, then one from 1..40
    int64_t timestamp = 0;         // Unix seconds
    int32_t rewardType = 0, rewardCount = 0;
};

struct RankingInfoMsg {
    std::string WinnerName;
    int64_t deadline = 0;  // Unix seconds
};

// The largest money amount (dollars) a message may carry.
inline constexpr double kMaxDollars = 1.0e7;

// The "name" of a body; fails when the body is not a JSON object with a string name.
Engine::Result<std::string> ReadMessageName(std::string_view body);

Engine::Result<AuthRequestMsg> ReadAuthRequest(std::string_view body);
Engine::Result<UserDataMsg> ReadUserData(std::string_view body);
Engine::Result<CashOutDataMsg> ReadCashOutData(std::string_view body);
Engine::Result<RequestCodeMsg> ReadRequestCode(std::string_view body);

std::string WriteResultCode(std::string_view code);
std::string WriteUserData(const UserDataMsg& msg);
std::string WriteLottoData(const LottoDataMsg& msg);
std::string WriteWinnerData(const WinnerDataMsg& msg);
std::string WriteRanking(const std::vector<WinnerDataMsg>& winners);
std::string WriteRankingInfo(const RankingInfoMsg& msg);

}  // namespace Corvane
