/*
 * Passes sign-in and cash-out requests to the transport and reconciles the player's record when
 * the sign-in is answered. SynchroUserData keeps a callback and sends Auth; the UserData reply
 * comes back through AuthHandler, which hands it to UserRecordSync and then runs that callback.
 * The handlers are registered only between OnEnable and OnDisable. A cash-out carries its own
 * answer callback, so it doesn't pass through synchroCallback.
 */
#include "service/ServerController.h"

#include "data/Profile.h"
#include "engine/core/Log.h"
#include "framework/TorviGameFramework.h"
#include "service/UserRecordSync.h"

namespace TorviGame {

ServerController* ServerController::Instance() {
    return TorviGameFramework::Instance()->GetSceneObject()->GetComponent<ServerController>();
}

void ServerController::OnEnable() {
    if (NetManager* net = NetManager::Instance()) {
        net->AddHandler<Msg::ResultCode>({this, &ServerController::ResultCodeHandler});
        net->AddHandler<Msg::UserData>({this, &ServerController::AuthHandler});
    }
}

void ServerController::OnDisable() {
    if (NetManager* net = NetManager::Instance()) {
        // A freshly built handler removes the registered one because equality compares the
        // receiver and the method, not the object's identity.
        net->RemoveHandler<Msg::ResultCode>({this, &ServerController::ResultCodeHandler});
        net->RemoveHandler<Msg::UserData>({this, &ServerController::AuthHandler});
    }
}

void ServerController::SynchroUserData(std::function<void()> callback) {
    NetManager* net = NetManager::Instance();
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!net || !profile) {
        Engine::Log::Warning("sign-in: the transport or the profile is not up yet; nothing was sent");
        return;
    }
    // Stored before Auth is sent, so the reply finds it in place. The early return above leaves a
    // callback that is still waiting untouched.
    synchroCallback = std::move(callback);
    net->Auth(profile->FacebookId());
}

std::string ServerController::SendCashOutMsg(int32_t type, std::string email, std::optional<float> amount,
                                             NetManager::ResultCallback onAnswer, std::string requestId) {
    NetManager* net = NetManager::Instance();
    // An empty id tells the caller that nothing was sent.
    if (!net) return {};
    return UserRecordSync::SendCashOut(*net, type, std::move(email), amount,
                                       UserRecordSync::GameIdField::Application, std::move(onAnswer),
                                       std::move(requestId));
}

// Accepts any code, since an error here would stop the dispatch.
Engine::Result<> ServerController::ResultCodeHandler(const Msg::ResultCode&) {
    return Engine::Ok();
}

Engine::Result<> ServerController::AuthHandler(const Msg::UserData& data) {
    NetManager* net = NetManager::Instance();
    if (!net) return Engine::Ok();
    // A failed reconciliation returns here, so the callback runs only after success.
    TRY(UserRecordSync::ApplySignInReply(data, *net));
    if (synchroCallback) synchroCallback();
    return Engine::Ok();
}

}  // namespace TorviGame
