#pragma once
// GlimraServerController: the hub's link to the game service when the hub is started through its own
// start scene, which adds it to the framework host and calls Init: the job address becomes the hub's
// and the player signs in at once. Sign-in replies and cash-outs are handled as by ServerController;
// result codes open the hub's error views (ViewFor). Its handlers are registered while it is active.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "service/Msg.h"
#include "service/NetManager.h"

namespace TorviGame {

// Which error view a result code opens.
enum class GlimraErrorView {
    None,
    NetworkErrorRetrySignIn,  // the start scene's network-error view; its retry signs in again
    NetworkError,             // the hub's network-error view; its retry does nothing
    ErrorCode,                // the hub's error view showing the code
};

class GlimraServerController : public Engine::Component {
public:
    // Shows an error view; `retry` is what the view's retry button runs (may be empty).
    using ErrorViewOpener =
        std::function<void(GlimraErrorView view, const std::string& code, std::function<void()> retry)>;

    static GlimraServerController* Instance();

    // Switches the transport to the hub's addresses and signs in; `finishCallback` runs once the reply
    // has been reconciled.
    void Init(std::function<void()> finishCallback);
    std::string SendCashOutMsg(int32_t type, std::string email, std::optional<float> amount,
                               NetManager::ResultCallback onAnswer, std::string requestId = {});
    // The hub sets how its views are opened; until then the view is only logged.
    void SetErrorViewOpener(ErrorViewOpener opener) { openErrorView = std::move(opener); }

    // The view that `code` opens while the scene `activeScene` is shown.
    static GlimraErrorView ViewFor(std::string_view code, std::string_view activeScene);

    void OnEnable() override;
    void OnDisable() override;

    Engine::Result<> ResultCodeHandler(const Msg::ResultCode& data);
    Engine::Result<> AuthHandler(const Msg::UserData& data);

private:
    void SignIn();

    std::function<void()> finishCallback;
    ErrorViewOpener openErrorView;
};

}  // namespace TorviGame
