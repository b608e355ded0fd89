/*
 * Builds the named boot steps for the services. The clock and the claim timers are singletons that
 * get an Init call, while the transport and the server controller are added as components to the
 * host's scene object.
 */
#include "service/ServiceBoot.h"

#include "engine/core/SceneObject.h"
#include "service/ClaimTimerHelper.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "service/TimeManager.h"

namespace ServiceBoot {

TorviGame::BootService GameClock() {
    return {"TimeManager",
            [](TorviGame::TorviGameFramework&) { TorviGame::TimeManager::Instance()->Init(); }};
}

TorviGame::BootService ClaimTimers() {
    return {"ClaimTimerHelper",
            [](TorviGame::TorviGameFramework&) { TorviGame::ClaimTimerHelper::Instance()->Init(); }};
}

TorviGame::BootService NetManager() {
    return {"NetManager", [](TorviGame::TorviGameFramework& host) {
                // The component type needs its namespace here, because the plain name NetManager
                // means the enclosing function.
                host.GetSceneObject()->AddComponent<TorviGame::NetManager>();
            }};
}

TorviGame::BootService ServerController() {
    return {"ServerController", [](TorviGame::TorviGameFramework& host) {
                host.GetSceneObject()->AddComponent<TorviGame::ServerController>();
            }};
}

}  // namespace ServiceBoot
