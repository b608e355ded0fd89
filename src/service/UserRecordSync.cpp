#include "service/UserRecordSync.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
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
    profile->SetUserId(reply.UserId);
    if (profile->Version() >= reply.Version) return SendUpload(net);
    if (reply.GameData.empty()) return Engine::Ok();
    if (Engine::Result<> whole = SnapshotCheck::ReadsWhole(reply.GameData); !whole)
        return Engine::Fail("the service's snapshot was not applied: " + whole.error);
    SnapshotRestore::Scope restoring;
    return TorviGame::GameData::Instance()->WriteStorageJson(reply.GameData);
}

Engine::Result<> SendUpload(TorviGame::NetManager& net) {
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
    net.SendMessage(upload);
    return Engine::Ok();
}

std::string SendCashOut(TorviGame::NetManager& net, int32_t type, std::string email,
                        std::optional<float> amount, GameIdField gameId,
                        TorviGame::NetManager::ResultCallback onAnswer, std::string requestId) {
    Msg::CashOutData request;
    if (Profile* profile = CurrentProfile()) {
        request.UserId = profile->UserId();
        request.AdsCount = profile->AdsCount();
    }
    request.CashOutType = type;
    request.Email = std::move(email);
    if (gameId == GameIdField::Application) request.GameId = Engine::App::Identifier();
    request.Amount = amount;
    request.RequestId = requestId.empty() ? Engine::Crypto::RandomHex(16) : std::move(requestId);
    net.SendMessage(request, std::move(onAnswer));
    return request.RequestId;
}

}  // namespace UserRecordSync
