/*
 * Decides which copy of the player's record wins at sign-in, and makes sure a cash-out follows an
 * upload of that record. ApplySignInReply either calls SendUpload or restores the service's
 * snapshot into the tables. SendUpload and SendCashOut both build their upload with CurrentRecord,
 * so they send the same fields. SendCashOut then chains the request to the upload's answer. The
 * first profile in the table is the player's throughout.
 */
#include "service/UserRecordSync.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "service/SnapshotCheck.h"
#include "service/SnapshotRestore.h"

namespace UserRecordSync {

Profile* CurrentProfile() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles.front().get();
}

Engine::Result<> ApplySignInReply(const Msg::UserData& reply, TorviGame::NetManager& net) {
    Profile* profile = CurrentProfile();
    if (!profile) return Engine::Fail("the sign-in reply came before the tables were loaded");
    // Must come before the comparison, because it raises the local Version. With local 4 and reply
    // 5, the profile reaches 5 and uploads; with local 4 and reply 6, 5 is lower and the service's
    // copy is taken.
    profile->SetUserId(reply.UserId);
    if (profile->Version() >= reply.Version) return SendUpload(net);
    // The service has a higher Version but sent no snapshot: the local records stay and the
    // sign-in still succeeds.
    if (reply.GameData.empty()) return Engine::Ok();
    if (Engine::Result<> whole = SnapshotCheck::ReadsWhole(reply.GameData); !whole)
        return Engine::Fail("the service's snapshot was not applied: " + whole.error);
    // Lives until the function returns, so SnapshotRestore::Active() is true during the whole
    // write below, and listeners can tell restored values from earned ones.
    SnapshotRestore::Scope restoring;
    return TorviGame::GameData::Instance()->WriteStorageJson(reply.GameData);
}

namespace {
// The local record and the whole storage snapshot as an upload.
Engine::Result<Msg::UserData> CurrentRecord() {
    Profile* profile = CurrentProfile();
    if (!profile) return Engine::Fail("the record cannot be uploaded before the tables are loaded");
    Msg::UserData upload;
    upload.UserId = profile->UserId();
    upload.Version = profile->Version();
    upload.Avatar = profile->Avatar();
    upload.UserName = profile->FacebookName();
    upload.Coin = profile->Coin();
    upload.Dollar = profile->Dollar();
    upload.Ads = profile->AdsCount();
    upload.GameData = TorviGame::GameData::Instance()->ReadStorageJson();
    return upload;
}
}  // namespace

Engine::Result<> SendUpload(TorviGame::NetManager& net) {
    // TRY returns the error before SendMessage is reached, so nothing is sent without a profile.
    net.SendMessage(TRY(CurrentRecord()));
    return Engine::Ok();
}

std::string SendCashOut(TorviGame::NetManager& net, int32_t type, std::string email,
                        std::optional<float> amount, GameIdField gameId,
                        TorviGame::NetManager::ResultCallback onAnswer, std::string requestId) {
    Msg::CashOutData request;
    // Without a profile the request still goes out, with UserId and AdsCount left at their initial
    // values.
    if (Profile* profile = CurrentProfile()) {
        request.UserId = profile->UserId();
        request.AdsCount = profile->AdsCount();
    }
    request.CashOutType = type;
    request.Email = std::move(email);
    if (gameId == GameIdField::Application) request.GameId = Engine::App::Identifier();
    request.Amount = amount;
    // A caller that repeats a request passes the earlier id; an empty one marks a new request.
    request.RequestId = requestId.empty() ? Engine::Crypto::RandomHex(16) : std::move(requestId);
    // The service checks the balance of the record it holds, which is the last upload's: what the
    // player earned since must reach it first. The request follows the upload's answer whatever it is
    // (a stale version after a payout, no answer), exactly once; without a token no upload is taken.
    Engine::Result<Msg::UserData> record =
        net.IsAuth() ? CurrentRecord() : Engine::Result<Msg::UserData>::Fail("no access token");
    // With no token or no loaded tables there is no upload to wait for, so the request goes out at
    // once.
    if (!record) {
        net.SendMessage(request, std::move(onAnswer));
        return request.RequestId;
    }
    // Copied first, because the request is moved into the lambda below and its RequestId can't be
    // relied on afterwards.
    std::string id = request.RequestId;
    // The lambda owns the request and the callback, since this function returns before the upload
    // is answered. It holds net by reference, so net must outlive the pending step.
    net.SendStep(*record, [&net, request = std::move(request),
                           onAnswer = std::move(onAnswer)](const Msg::ResultCode& uploaded) {
        if (uploaded.Code != ResultCodes::kSuccess)
            Engine::Log::Info("cash-out: the record's upload was answered " + uploaded.Code +
                              "; the request is sent all the same");
        net.SendMessage(request, onAnswer);
    });
    return id;
}

}  // namespace UserRecordSync
