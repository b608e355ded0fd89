#pragma once
// ServerController: the arcade's link to the game service. A component the boot adds to the framework
// host right after NetManager; Instance() finds it there. It signs in only when asked (the settings
// view's update button), reconciles the player's record with the service's copy by Version
// (service/UserRecordSync.h) and sends cash-out requests. Failures are silent on this side: the view
// that asked shows them. Its handlers are registered while it is active.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "service/Msg.h"
#include "service/NetManager.h"

namespace TorviGame {

class ServerController : public Engine::Component {
public:
    static ServerController* Instance();

    // Signs in with the profile's FacebookId; `callback` runs once the reply has been reconciled (it
    // replaces a callback still waiting). With no reply (network failure) it never runs.
    void SynchroUserData(std::function<void()> callback);
    // A cash-out of `amount` (dollars for type 0, tokens for type 1), sent after an upload of the
    // current record while signed in (UserRecordSync::SendCashOut); `onAnswer` gets this request's own
    // result code. Returns the request's id.
    std::string SendCashOutMsg(int32_t type, std::string email, std::optional<float> amount,
                               NetManager::ResultCallback onAnswer, std::string requestId = {});

    void OnEnable() override;
    void OnDisable() override;

    Engine::Result<> ResultCodeHandler(const Msg::ResultCode& data);
    Engine::Result<> AuthHandler(const Msg::UserData& data);

private:
    std::function<void()> synchroCallback;
};

}  // namespace TorviGame
