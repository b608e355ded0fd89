/*
 * Turns message bodies into replies for sign-in, uploads, payouts and the daily boards. SignIn
 * checks the body's signature and hands out a token; Job picks a handler by message name and, for
 * uploads and payouts, first resolves the token to its owner. The handlers parse and check the
 * message before they touch the store. Refusals travel as result codes in the body, while a store
 * failure becomes a 500.
 */
#include "games/GameService.h"

#include <cmath>

#include "auth/AccessToken.h"
#include "auth/Signature.h"
#include "engine/crypto/Crypto.h"
#include "games/GameSnapshot.h"
#include "games/ResultCodes.h"
#include "games/WireMessages.h"

namespace Corvane {

namespace {

// The failure text is kept beside the reply and does not enter the body.
Reply Code(std::string name, const char* code, std::string failure = {}) {
    Reply reply;
    reply.body = WriteResultCode(code);
    reply.name = std::move(name);
    reply.code = code;
    reply.failure = std::move(failure);
    return reply;
}

// Starts from Code and then overwrites the body, so the store's error text stays in failure and
// the body says only "{}".
Reply StoreFailed(std::string name, const std::string& error) {
    Reply reply = Code(std::move(name), "", "store: " + error);
    reply.status = 500;
    reply.body = "{}";
    reply.code = "500";
    return reply;
}

// For a data reply, code holds the name of the message sent back instead of a result code.
Reply Message(std::string name, std::string body, std::string replyName) {
    Reply reply;
    reply.name = std::move(name);
    reply.body = std::move(body);
    reply.code = std::move(replyName);
    return reply;
}

std::string NewUserId() {
    return Engine::Crypto::RandomHex(8);
}

// The snapshot's profile must say what the message says; the two travel together.
bool ProfileAgrees(const SnapshotProfile& p, const UserDataMsg& msg) {
    // Dollars are compared as floats so that a value that went through a float on one side still
    // matches: 0.1 and 0.1f differ as doubles but agree here. The other fields must be equal
    // exactly.
    return p.userId == msg.UserId && p.version == msg.Version && p.coin == msg.Coin &&
           p.adsCount == msg.Ads && static_cast<float>(p.dollar) == static_cast<float>(msg.Dollar) &&
           p.facebookName == msg.UserName && p.avatar == msg.Avatar;
}

// The tolerance absorbs rounding in the amount: 5.004 matches an entry of 5, 5.01 does not. NaN
// matches nothing, since its comparison is false.
template <class T>
bool Listed(const std::vector<T>& list, double value) {
    for (T entry : list)
        if (std::fabs(static_cast<double>(entry) - value) < 0.005) return true;
    return false;
}

}  // namespace

bool IsPayoutAccount(std::string_view account) {
    if (account.size() < 3 || account.size() > 254) return false;
    // The cast keeps bytes of 0x80 and up, as in UTF-8 names, from counting as negative and
    // failing the test.
    for (char c : account)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    size_t at = account.find('@');
    if (at == std::string_view::npos || at == 0 || account.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view domain = account.substr(at + 1);
    size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

// DailyBoards keeps a reference to the settings it is given, so it must get the member settings_,
// not the parameter, which is moved from and gone after construction.
GameService::GameService(Store& store, ServiceClock& clock, ServiceSettings settings,
                         const BoardOverrides* overrides)
    : store_(store), clock_(clock), settings_(std::move(settings)), boards_(store_, settings_, overrides) {}

Reply GameService::SignIn(std::string_view body, std::string_view signature) {
    const std::string name = "AuthRequest";
    // The signature covers the raw bytes, so it is checked before any parsing.
    if (!SignatureMatches(settings_.signingKey, body, signature)) return Code(name, Codes::kBadSignature);
    auto message = ReadMessageName(body);
    if (!message || *message != name) return Code(name, Codes::kMalformed, "not an AuthRequest");
    auto request = ReadAuthRequest(body);
    if (!request) return Code(name, Codes::kMalformed, request.error);
    if (!request->Table.empty() && request->Table != "crossword")
        return Code(name, Codes::kMalformed, "unknown table");
    int64_t now = clock_.Now();
    std::string token = AccessToken::Generate();
    // The store receives only the token's hash; the token itself leaves in reply.token, and Job
    // hashes it again to look it up.
    auto outcome = store_.SignIn({request->DeviceId, request->FacebookId, AccessToken::Hash(token)}, now,
                                 settings_.newDeviceHoldSeconds, NewUserId);
    if (!outcome) return StoreFailed(name, outcome.error);
    const UserRecord& user = outcome->user;
    UserDataMsg msg;
    msg.UserId = user.userId;
    msg.Version = user.version;
    msg.Coin = user.coin;
    msg.Dollar = user.dollar;
    msg.Ads = user.ads;
    msg.UserName = user.userName;
    msg.Avatar = user.avatar;
    msg.GameData = user.gameData;
    Reply reply = Message(name, WriteUserData(msg), "UserData");
    reply.token = std::move(token);
    return reply;
}

Reply GameService::Job(std::string_view body, std::string_view token) {
    return Job(ReadMessageName(body), body, token);
}

// Takes the name as already read, so a caller that has it need not parse the body twice. Request
// codes are answered before the token check, so the daily boards need no sign-in.
Reply GameService::Job(const Engine::Result<std::string>& name, std::string_view body,
                       std::string_view token) {
    if (!name) return Code("", Codes::kMalformed, name.error);
    if (IsRequestCode(*name)) return RequestCode(body);
    if (*name != "UserData" && *name != "CashOutData")
        return Code(*name, Codes::kMalformed, "unknown message");
    // A token of the wrong form is refused here without a store call.
    if (!AccessToken::LooksValid(token)) return Code(*name, Codes::kBadToken);
    auto owner = store_.UseToken(AccessToken::Hash(token), clock_.Now(), settings_.tokenIdleSeconds);
    // Two different outcomes: an error means the store failed and gives a 500, while an empty
    // optional means that the token has no owner and gives the bad-token code.
    if (!owner) return StoreFailed(*name, owner.error);
    if (!owner->has_value()) return Code(*name, Codes::kBadToken);
    return *name == "UserData" ? Upload(body, **owner) : CashOut(body, **owner);
}

Reply GameService::Upload(std::string_view body, const TokenOwner& owner) {
    const std::string name = "UserData";
    auto msg = ReadUserData(body);
    if (!msg) return Code(name, Codes::kMalformed, msg.error);
    // The token proves who is calling; without this test a player could write another player's
    // record by naming him in the body.
    if (msg->UserId != owner.userId) return Code(name, Codes::kBadToken, "UserId is not the token's");
    auto facts = ReadSnapshotFacts(msg->GameData);
    if (!facts) return Code(name, Codes::kMalformed, facts.error);
    if (!ProfileAgrees(facts->profile, *msg))
        return Code(name, Codes::kMalformed, "snapshot profile disagrees");
    UserRecord record;
    record.userId = msg->UserId;
    record.version = msg->Version;
    record.coin = msg->Coin;
    record.dollar = msg->Dollar;
    record.ads = msg->Ads;
    record.userName = msg->UserName;
    record.avatar = msg->Avatar;
    record.gameData = msg->GameData;
    int64_t now = clock_.Now();
    // A negative leaderboard figure counts as 0. The clock is read once, so the score's period and
    // the upload time belong to the same day even around midnight.
    auto outcome = store_.Upload(record, std::max(0, facts->leaderboardCoin), PeriodEnd(now), now);
    if (!outcome) return StoreFailed(name, outcome.error);
    switch (*outcome) {
        case UploadOutcome::Accepted:
            return Code(name, Codes::kSuccess);
        case UploadOutcome::Stale:
            return Code(name, Codes::kStaleUpload);
        // A token can still resolve when its user record is missing; that ends in the bad-token
        // code below.
        case UploadOutcome::UnknownUser:
            break;
    }
    return Code(name, Codes::kBadToken, "user is gone");
}

Reply GameService::CashOut(std::string_view body, const TokenOwner& owner) {
    const std::string name = "CashOutData";
    auto msg = ReadCashOutData(body);
    if (!msg) return Code(name, Codes::kMalformed, msg.error);
    if (msg->UserId != owner.userId) return Code(name, Codes::kBadToken, "UserId is not the token's");
    if (!IsPayoutAccount(msg->Email)) return Code(name, Codes::kInvalidAccount);
    int64_t now = clock_.Now();
    // The hold is over at holdUntil itself, as only a later time than now refuses.
    if (owner.holdUntil > now) return Code(name, Codes::kCashOutOnHold);
    PayoutRequest request;
    // Type 1 asks for tokens; any other value that the reader lets through is treated as dollars.
    request.kind = msg->CashOutType == 1 ? PayoutKind::Tokens : PayoutKind::Dollars;
    bool listed = request.kind == PayoutKind::Tokens
                      ? Listed(settings_.tokenCards, msg->Amount.value_or(-1))
                      : Listed(settings_.dollarPayouts, msg->Amount.value_or(-1));
    // The -1 above only stands in for a missing amount, whose listed result is ignored here.
    if (msg->Amount && !listed) return Code(name, Codes::kMalformed, "amount is not in the catalogue");
    // A request without an amount gets the first catalogue entry, and front() on an empty list is
    // undefined. Both lists must be filled, whichever kind is asked for.
    if (!msg->Amount && (settings_.tokenCards.empty() || settings_.dollarPayouts.empty()))
        return Code(name, Codes::kMalformed, "empty catalogue");
    request.amount = msg->Amount ? *msg->Amount
                                 : (request.kind == PayoutKind::Tokens ? settings_.tokenCards.front()
                                                                       : settings_.dollarPayouts.front());
    // Listed lets a token amount be slightly off, so 99.996 matches a card of 100 and is rounded
    // to 100 before the store sees it.
    if (request.kind == PayoutKind::Tokens) request.amount = std::round(request.amount);
    request.userId = msg->UserId;
    request.requestId = msg->RequestId;
    request.email = msg->Email;
    request.gameId = msg->GameId;
    request.now = now;
    request.debit = DebitSnapshot;
    auto outcome = store_.CashOut(request);
    if (!outcome) return StoreFailed(name, outcome.error);
    switch (*outcome) {
        case PayoutOutcome::Accepted:
        // A replay gets the same answer as the first acceptance, so a client that lost the reply
        // and sends again still sees success.
        case PayoutOutcome::Replayed:
            return Code(name, Codes::kCashOutAccepted);
        case PayoutOutcome::Insufficient:
            return Code(name, Codes::kInsufficientBalance);
        case PayoutOutcome::UnknownUser:
            break;
    }
    return Code(name, Codes::kBadToken, "user is gone");
}

// Each known code selects one board; the reply then carries that board's own message name, and
// other codes get kUnknownRequestCode.
Reply GameService::RequestCode(std::string_view body) {
    const std::string name = "RequestCode";
    auto msg = ReadRequestCode(body);
    if (!msg) return Code(name, Codes::kMalformed, msg.error);
    int64_t now = clock_.Now();
    if (msg->Code == "0000") {
        auto lotto = boards_.Lotto(now);
        return lotto ? Message(name, WriteLottoData(*lotto), "LottoData") : StoreFailed(name, lotto.error);
    }
    if (msg->Code == "0001") {
        auto winner = boards_.RaffleWinner(now);
        return winner ? Message(name, WriteWinnerData(*winner), "WinnerData")
                      : StoreFailed(name, winner.error);
    }
    if (msg->Code == "0002") {
        // The body's UserId only decides which player is left out of the list.
        auto top = boards_.TopThree(now, msg->UserId);
        return top ? Message(name, WriteRanking(*top), "Ranking") : StoreFailed(name, top.error);
    }
    if (msg->Code == "0003") {
        auto period = boards_.Period(now);
        return period ? Message(name, WriteRankingInfo(*period), "RankingInfo")
                      : StoreFailed(name, period.error);
    }
    return Code(name, Codes::kUnknownRequestCode);
}

}  // namespace Corvane
