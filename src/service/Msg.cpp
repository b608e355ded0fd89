#include "service/Msg.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/JsonText.h"
#include "framework/JsonUtil.h"
#include "service/TimeManager.h"

namespace {

using Json = nlohmann::ordered_json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

Json Text(const std::string& value) {
    return value.empty() ? Json(nullptr) : Json(value);
}

std::string Dump(const Json& object) {
    return Engine::DumpJson(object);
}

// The fields of one received object, read strictly; the first wrong key names itself.
class FieldReader {
public:
    explicit FieldReader(const Json& object) : object(object) {}

    Result<> String(const char* key, std::string& out) const {
        const Json* value = Find(key);
        if (!value || value->is_null()) return Ok();
        if (!value->is_string()) return Fail(std::string(key) + " is not a string");
        out = value->get<std::string>();
        return Ok();
    }
    Result<> Int(const char* key, int32_t& out) const {
        const Json* value = Find(key);
        if (!value) return Ok();
        try {
            out = TorviGame::JsonUtil::FromValue<int32_t>(*value);
        } catch (const TorviGame::JsonError& error) {
            return Fail(std::string(key) + ": " + error.what());
        }
        return Ok();
    }
    Result<> Money(const char* key, float& out) const {
        const Json* value = Find(key);
        if (!value) return Ok();
        if (!value->is_number()) return Fail(std::string(key) + " is not a number");
        double amount = value->get<double>();
        if (!std::isfinite(amount) || amount < 0.0 || amount > Msg::kMaxMoney)
            return Fail(std::string(key) + " is out of range");
        out = static_cast<float>(amount);
        return Ok();
    }
    // A Unix time in 32 bits, as game-clock seconds.
    Result<> Time(const char* key, int64_t& out) const {
        const Json* value = Find(key);
        if (!value) return Ok();
        int32_t unixSeconds = 0;
        TRY(Int(key, unixSeconds));
        out = TorviGame::TimeManager::FromUnixSeconds(unixSeconds);
        return Ok();
    }

    const Json* Find(const char* key) const {
        auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

private:
    const Json& object;
};

// Six decimal numbers separated by commas, nothing else.
bool IsLottoNumberList(const std::string& text) {
    int numbers = 0;
    size_t digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 9) return false;
        } else if (c == ',' && digits > 0) {
            ++numbers;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0 && numbers + 1 == 6;
}

Result<Msg::RequestCode> ReadRequestCode(const FieldReader& in) {
    Msg::RequestCode message;
    TRY(in.String("UserId", message.UserId));
    TRY(in.String("Code", message.Code));
    return message;
}

Result<Msg::CashOutData> ReadCashOutData(const FieldReader& in) {
    Msg::CashOutData message;
    TRY(in.String("UserId", message.UserId));
    TRY(in.Int("CashOutType", message.CashOutType));
    TRY(in.String("Email", message.Email));
    TRY(in.Int("AdsCount", message.AdsCount));
    TRY(in.String("GameId", message.GameId));
    if (in.Find("Amount") && !in.Find("Amount")->is_null()) {
        float amount = 0.0f;
        TRY(in.Money("Amount", amount));
        message.Amount = amount;
    }
    TRY(in.String("RequestId", message.RequestId));
    return message;
}

Result<Msg::UserData> ReadUserData(const FieldReader& in) {
    Msg::UserData message;
    TRY(in.String("UserId", message.UserId));
    TRY(in.Int("Version", message.Version));
    TRY(in.String("Table", message.Table));
    TRY(in.Int("Coin", message.Coin));
    TRY(in.Money("Dollar", message.Dollar));
    TRY(in.Int("Ads", message.Ads));
    TRY(in.String("UserName", message.UserName));
    TRY(in.String("Avatar", message.Avatar));
    TRY(in.String("GameData", message.GameData));
    return message;
}

Result<Msg::ResultCode> ReadResultCode(const FieldReader& in) {
    Msg::ResultCode message;
    TRY(in.String("Code", message.Code));
    return message;
}

Result<Msg::AuthRequest> ReadAuthRequest(const FieldReader& in) {
    Msg::AuthRequest message;
    TRY(in.String("DeviceId", message.DeviceId));
    TRY(in.String("FacebookId", message.FacebookId));
    TRY(in.String("GameId", message.GameId));
    TRY(in.String("Table", message.Table));
    return message;
}

Result<Msg::LottoData> ReadLottoData(const FieldReader& in) {
    Msg::LottoData message;
    TRY(in.String("Number", message.Number));
    if (!message.Number.empty() && !IsLottoNumberList(message.Number))
        return Fail("Number is not six numbers separated by commas");
    TRY(in.Time("Timestamp", message.Timestamp));
    TRY(in.Int("RewardType", message.RewardType));
    TRY(in.Int("RewardCount", message.RewardCount));
    return message;
}

Result<Msg::WinnerData> ReadWinnerData(const FieldReader& in) {
    Msg::WinnerData message;
    TRY(in.String("UserId", message.UserId));
    TRY(in.String("Avatar", message.Avatar));
    TRY(in.String("UserName", message.UserName));
    TRY(in.Int("Coin", message.Coin));
    return message;
}

Result<Msg::Ranking> ReadRanking(const FieldReader& in) {
    Msg::Ranking message;
    const Json* winners = in.Find("Winners");
    if (!winners || winners->is_null()) return message;
    if (!winners->is_array()) return Fail("Winners is not an array");
    for (const Json& element : *winners) {
        if (!element.is_object()) return Fail("an element of Winners is not an object");
        Result<Msg::WinnerData> winner = ReadWinnerData(FieldReader(element));
        if (!winner) return Fail("Winners: " + winner.error);
        message.Winners.push_back(std::move(winner).Take());
    }
    return message;
}

Result<Msg::RankingInfo> ReadRankingInfo(const FieldReader& in) {
    Msg::RankingInfo message;
    TRY(in.String("WinnerName", message.WinnerName));
    TRY(in.Time("Deadline", message.Deadline));
    return message;
}

template <class Message>
Result<Msg::Any> AsAny(const std::string& kind, Result<Message> read) {
    if (!read) return Fail(kind + ": " + read.error);
    return Msg::Any(std::move(read).Take());
}

}  // namespace

std::string Msg::Write(const AuthRequest& message) {
    Json object = Json::object();
    object["name"] = message.name;
    object["DeviceId"] = Text(message.DeviceId);
    object["FacebookId"] = Text(message.FacebookId);
    object["GameId"] = Text(message.GameId);
    object["Table"] = Text(message.Table);
    return Dump(object);
}

std::string Msg::Write(const UserData& message) {
    Json object = Json::object();
    object["name"] = message.name;
    object["UserId"] = Text(message.UserId);
    object["Version"] = message.Version;
    object["Table"] = Text(message.Table);
    object["Coin"] = message.Coin;
    object["Dollar"] = TorviGame::JsonUtil::FloatForJson(message.Dollar);
    object["Ads"] = message.Ads;
    object["UserName"] = Text(message.UserName);
    object["Avatar"] = Text(message.Avatar);
    object["GameData"] = Text(message.GameData);
    return Dump(object);
}

std::string Msg::Write(const CashOutData& message) {
    Json object = Json::object();
    object["name"] = message.name;
    object["UserId"] = Text(message.UserId);
    object["CashOutType"] = message.CashOutType;
    object["Email"] = Text(message.Email);
    object["AdsCount"] = message.AdsCount;
    object["GameId"] = Text(message.GameId);
    if (message.Amount) object["Amount"] = TorviGame::JsonUtil::FloatForJson(*message.Amount);
    if (!message.RequestId.empty()) object["RequestId"] = message.RequestId;
    return Dump(object);
}

std::string Msg::Write(const RequestCode& message) {
    Json object = Json::object();
    object["name"] = message.name;
    object["UserId"] = Text(message.UserId);
    object["Code"] = Text(message.Code);
    return Dump(object);
}

Engine::Result<Msg::Any> Msg::ReadReply(std::string_view body) {
    Result<Json> parsed = Engine::ParseJson(body);
    if (!parsed) return Fail("not JSON: " + parsed.error);
    const Json& object = *parsed;
    if (!object.is_object()) return Fail("not a JSON object");
    auto name = object.find("name");
    if (name == object.end() || !name->is_string()) return Fail("no name");
    const std::string& kind = name->get_ref<const std::string&>();
    FieldReader in(object);
    if (kind == "RequestCode") return AsAny(kind, ReadRequestCode(in));
    if (kind == "CashOutData") return AsAny(kind, ReadCashOutData(in));
    if (kind == "UserData") return AsAny(kind, ReadUserData(in));
    if (kind == "ResultCode") return AsAny(kind, ReadResultCode(in));
    if (kind == "AuthRequest") return AsAny(kind, ReadAuthRequest(in));
    if (kind == "LottoData") return AsAny(kind, ReadLottoData(in));
    if (kind == "WinnerData") return AsAny(kind, ReadWinnerData(in));
    if (kind == "Ranking") return AsAny(kind, ReadRanking(in));
    if (kind == "RankingInfo") return AsAny(kind, ReadRankingInfo(in));
    return Any(Unknown{kind});
}
