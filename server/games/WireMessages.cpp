/*
 * Turns request bodies into typed messages and builds the JSON text of the answers. A reader
 * parses the body into an object, copies the known keys over the message's defaults, then checks
 * lengths, signs and allowed values where the message has such limits; TRY hands the first failure
 * straight to the caller. Writers fill an ordered_json, so keys leave in the order they are set.
 * No state is shared between calls.
 */
#include "games/WireMessages.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Corvane {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;
using Engine::Fail;
using Engine::Result;

Result<Json> ParseObject(std::string_view body) {
    // With exceptions turned off, parse reports bad text as a discarded value, so a malformed body
    // becomes an ordinary failure rather than a throw.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) return Fail("body is not JSON");
    if (!json.is_object()) return Fail("body is not a JSON object");
    return json;
}

// Each reader leaves `out` as it is when the key is missing.
Result<> ReadString(const Json& json, const char* key, std::string& out) {
    auto it = json.find(key);
    // Null counts as missing: a UserData body with a null Table keeps the default "crossword".
    if (it == json.end() || it->is_null()) return Engine::Ok();
    if (!it->is_string()) return Fail(std::string(key) + " is not a string");
    out = it->get<std::string>();
    return Engine::Ok();
}

// The parser stores integers without a minus sign as unsigned and negative ones as signed, so the
// two kinds need separate range checks before the cast. 2147483647 is taken, 2147483648 fails, and
// so does 5.0, which the parser holds as a float. Unlike for a string, null is a failure here.
Result<> ReadInt32(const Json& json, const char* key, int32_t& out) {
    auto it = json.find(key);
    if (it == json.end()) return Engine::Ok();
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        int64_t v = it->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(v);
            return Engine::Ok();
        }
    } else if (it->is_number_unsigned() &&
               it->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) {
        out = static_cast<int32_t>(it->get<uint64_t>());
        return Engine::Ok();
    }
    return Fail(std::string(key) + " is not a 32-bit integer");
}

Result<> ReadMoney(const Json& json, const char* key, double& out) {
    auto it = json.find(key);
    if (it == json.end()) return Engine::Ok();
    if (!it->is_number()) return Fail(std::string(key) + " is not a number");
    double v = it->get<double>();
    // NaN compares false with both bounds, so finiteness needs its own test. The bounds themselves
    // are accepted: 0 and 10000000 pass.
    if (!std::isfinite(v) || v < 0 || v > kMaxDollars) return Fail(std::string(key) + " is out of range");
    out = v;
    return Engine::Ok();
}

Result<> NotNegative(int32_t value, const char* key) {
    if (value < 0) return Fail(std::string(key) + " is negative");
    return Engine::Ok();
}

bool IsRequestId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast keeps isalnum defined for bytes above 127, which are negative where char is signed.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// An empty Table goes out as null, which ReadUserData would read back as "crossword" and not as
// empty.
Ordered StringOrNull(const std::string& text) {
    return text.empty() ? Ordered(nullptr) : Ordered(text);
}

}  // namespace

Result<std::string> ReadMessageName(std::string_view body) {
    Json json = TRY(ParseObject(body));
    auto it = json.find("name");
    if (it == json.end() || !it->is_string()) return Fail("message has no name");
    return it->get<std::string>();
}

Result<AuthRequestMsg> ReadAuthRequest(std::string_view body) {
    Json json = TRY(ParseObject(body));
    AuthRequestMsg msg;
    TRY(ReadString(json, "DeviceId", msg.DeviceId));
    TRY(ReadString(json, "FacebookId", msg.FacebookId));
    TRY(ReadString(json, "GameId", msg.GameId));
    TRY(ReadString(json, "Table", msg.Table));
    // ReadString leaves the field empty for a missing or null key, so one test covers both of
    // those and an empty string. Sizes count bytes, not characters: 128 pass, 129 fail.
    if (msg.DeviceId.empty() || msg.DeviceId.size() > 128) return Fail("DeviceId is missing or too long");
    if (msg.FacebookId.size() > 128) return Fail("FacebookId is too long");
    return msg;
}

Result<UserDataMsg> ReadUserData(std::string_view body) {
    Json json = TRY(ParseObject(body));
    UserDataMsg msg;
    TRY(ReadString(json, "UserId", msg.UserId));
    TRY(ReadInt32(json, "Version", msg.Version));
    TRY(ReadString(json, "Table", msg.Table));
    TRY(ReadInt32(json, "Coin", msg.Coin));
    TRY(ReadMoney(json, "Dollar", msg.Dollar));
    TRY(ReadInt32(json, "Ads", msg.Ads));
    TRY(ReadString(json, "UserName", msg.UserName));
    TRY(ReadString(json, "Avatar", msg.Avatar));
    TRY(ReadString(json, "GameData", msg.GameData));
    // ReadInt32 accepts the whole signed range, so signs are checked afterwards; Dollar needs no
    // such check because ReadMoney refuses negatives.
    TRY(NotNegative(msg.Version, "Version"));
    TRY(NotNegative(msg.Coin, "Coin"));
    TRY(NotNegative(msg.Ads, "Ads"));
    return msg;
}

Result<CashOutDataMsg> ReadCashOutData(std::string_view body) {
    Json json = TRY(ParseObject(body));
    CashOutDataMsg msg;
    TRY(ReadString(json, "UserId", msg.UserId));
    TRY(ReadInt32(json, "CashOutType", msg.CashOutType));
    TRY(ReadString(json, "Email", msg.Email));
    TRY(ReadInt32(json, "AdsCount", msg.AdsCount));
    TRY(ReadString(json, "GameId", msg.GameId));
    // Amount must stay unset when the key is missing or null, so that the caller can tell this
    // from a number; ReadMoney by itself would fail on null. It also lets 0 through, hence the
    // extra test. Its cap of kMaxDollars applies to token amounts too.
    if (json.contains("Amount") && !json["Amount"].is_null()) {
        double amount = 0;
        TRY(ReadMoney(json, "Amount", amount));
        if (amount <= 0) return Fail("Amount is not positive");
        msg.Amount = amount;
    }
    TRY(ReadString(json, "RequestId", msg.RequestId));
    if (!msg.RequestId.empty() && !IsRequestId(msg.RequestId)) return Fail("RequestId is not an id");
    // A body without CashOutType keeps 0 and is taken as a dollar cash-out.
    if (msg.CashOutType != 0 && msg.CashOutType != 1) return Fail("CashOutType is neither 0 nor 1");
    TRY(NotNegative(msg.AdsCount, "AdsCount"));
    return msg;
}

Result<RequestCodeMsg> ReadRequestCode(std::string_view body) {
    Json json = TRY(ParseObject(body));
    RequestCodeMsg msg;
    TRY(ReadString(json, "UserId", msg.UserId));
    TRY(ReadString(json, "Code", msg.Code));
    return msg;
}

std::string WriteResultCode(std::string_view code) {
    Ordered json;
    json["name"] = "ResultCode";
    json["Code"] = std::string(code);
    return json.dump();
}

std::string WriteUserData(const UserDataMsg& msg) {
    Ordered json;
    json["name"] = "UserData";
    json["UserId"] = StringOrNull(msg.UserId);
    json["Version"] = msg.Version;
    json["Table"] = StringOrNull(msg.Table);
    json["Coin"] = msg.Coin;
    json["Dollar"] = msg.Dollar;
    json["Ads"] = msg.Ads;
    json["UserName"] = StringOrNull(msg.UserName);
    json["Avatar"] = StringOrNull(msg.Avatar);
    json["GameData"] = StringOrNull(msg.GameData);
    return json.dump();
}

std::string WriteLottoData(const LottoDataMsg& msg) {
    std::string numbers;
    // The comma goes before each number but the first: 3, 17 and 40 become "3,17,40".
    for (size_t i = 0; i < msg.numbers.size(); ++i)
        numbers += (i ? "," : "") + std::to_string(msg.numbers[i]);
    Ordered json;
    json["name"] = "LottoData";
    json["Number"] = numbers;
    json["Timestamp"] = static_cast<int32_t>(msg.timestamp);
    json["RewardType"] = msg.rewardType;
    json["RewardCount"] = msg.rewardCount;
    return json.dump();
}

namespace {
// Serves both the single message and the ranking, so the entries of "Winners" carry their own
// "name" key too.
Ordered WinnerJson(const WinnerDataMsg& msg) {
    Ordered json;
    json["name"] = "WinnerData";
    json["UserId"] = StringOrNull(msg.UserId);
    json["Avatar"] = StringOrNull(msg.Avatar);
    json["UserName"] = StringOrNull(msg.UserName);
    json["Coin"] = msg.Coin;
    return json;
}
}  // namespace

std::string WriteWinnerData(const WinnerDataMsg& msg) {
    return WinnerJson(msg).dump();
}

std::string WriteRanking(const std::vector<WinnerDataMsg>& winners) {
    Ordered json;
    json["name"] = "Ranking";
    // Set before the loop so that an empty ranking is sent as [] and not without the key.
    json["Winners"] = Ordered::array();
    for (const WinnerDataMsg& winner : winners) json["Winners"].push_back(WinnerJson(winner));
    return json.dump();
}

std::string WriteRankingInfo(const RankingInfoMsg& msg) {
    Ordered json;
    json["name"] = "RankingInfo";
    json["WinnerName"] = StringOrNull(msg.WinnerName);
    json["Deadline"] = static_cast<int32_t>(msg.deadline);
    return json.dump();
}

}  // namespace Corvane
