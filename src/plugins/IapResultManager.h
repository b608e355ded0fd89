#pragma once
// IapResultManager: tells the player how a purchase went (a component on the framework host). While
// active it listens for Iap_Event and shows the localized toast of the outcome; it grants nothing
// itself.
#include "engine/core/Component.h"
#include "framework/TorviEventManager.h"

class IapResultManager : public Engine::Component {
public:
    static constexpr const char* kSuccessKey = "iap_success";
    static constexpr const char* kFailedKey = "iap_failed";

    void OnEnable() override;
    void OnDisable() override;

private:
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::Iap_Event> onIap_;
};
