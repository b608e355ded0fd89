#include "service/GlimraServerController.h"

#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "framework/TorviGameFramework.h"
#include "service/UserRecordSync.h"

namespace TorviGame {
namespace {
constexpr const char* kHubStartScene = "StartScene";
constexpr const char* kAuthPath = "/corvane/auth";
constexpr const char* kHubJobPath = "/corvane/glimra";
}  // namespace

GlimraServerController* GlimraServerController::Instance() {
    return TorviGameFramework::Instance()->GetSceneObject()->GetComponent<GlimraServerController>();
}

void GlimraServerController::OnEnable() {
    if (NetManager* net = NetManager::Instance()) {
        net->AddHandler<Msg::ResultCode>({this, &GlimraServerController::ResultCodeHandler});
        net->AddHandler<Msg::UserData>({this, &GlimraServerController::AuthHandler});
    }
}

void GlimraServerController::OnDisable() {
    if (NetManager* net = NetManager::Instance()) {
        net->RemoveHandler<Msg::ResultCode>({this, &GlimraServerController::ResultCodeHandler});
        net->RemoveHandler<Msg::UserData>({this, &GlimraServerController::AuthHandler});
    }
}

void GlimraServerController::Init(std::function<void()> callback) {
    finishCallback = std::move(callback);
    NetManager* net = NetManager::Instance();
    if (!net) {
        Engine::Log::Warning("hub sign-in: the transport is not up yet; nothing was sent");
        return;
    }
    std::string base = Engine::Settings::GetString("service.baseUrl", "");
    net->SetUrl(base + kAuthPath, base + kHubJobPath);
    SignIn();
}

void GlimraServerController::SignIn() {
    NetManager* net = NetManager::Instance();
    Profile* profile = UserRecordSync::CurrentProfile();
    if (net && profile) net->Auth(profile->FacebookId());
}

std::string GlimraServerController::SendCashOutMsg(int32_t type, std::string email,
                                                   std::optional<float> amount,
                                                   NetManager::ResultCallback onAnswer,
                                                   std::string requestId) {
    NetManager* net = NetManager::Instance();
    if (!net) return {};
    return UserRecordSync::SendCashOut(*net, type, std::move(email), amount,
                                       UserRecordSync::GameIdField::None, std::move(onAnswer),
                                       std::move(requestId));
}

GlimraErrorView GlimraServerController::ViewFor(std::string_view code, std::string_view activeScene) {
    bool startScene = activeScene == kHubStartScene;
    if (code == ResultCodes::kNetworkError)
        return startScene ? GlimraErrorView::NetworkErrorRetrySignIn : GlimraErrorView::NetworkError;
    // An accepted cash-out is a success: its view confirms it, no error view shows the code.
    if (code == ResultCodes::kSuccess || code == ResultCodes::kCashOutAccepted || startScene)
        return GlimraErrorView::None;
    return GlimraErrorView::ErrorCode;
}

Engine::Result<> GlimraServerController::ResultCodeHandler(const Msg::ResultCode& data) {
    GlimraErrorView view = ViewFor(data.Code, Engine::Scenes::ActiveName());
    if (view == GlimraErrorView::None) return Engine::Ok();
    std::function<void()> retry;
    if (view == GlimraErrorView::NetworkErrorRetrySignIn)
        retry = [self = Engine::Ref<GlimraServerController>(this)] {
            if (self) self->SignIn();
        };
    if (openErrorView)
        openErrorView(view, data.Code, std::move(retry));
    else
        Engine::Log::Warning("hub: error code " + data.Code + " has no view to show it yet");
    return Engine::Ok();
}

Engine::Result<> GlimraServerController::AuthHandler(const Msg::UserData& data) {
    NetManager* net = NetManager::Instance();
    if (!net) return Engine::Ok();
    TRY(UserRecordSync::ApplySignInReply(data, *net));
    if (finishCallback) finishCallback();
    return Engine::Ok();
}

}  // namespace TorviGame
