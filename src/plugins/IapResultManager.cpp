/*
 * Shows one localized toast for each Iap_Event while the component is enabled; the handler stays
 * in a member so that OnDisable can remove what OnEnable added.
 */
#include "plugins/IapResultManager.h"

#include "framework/LTLocalization.h"
#include "framework/Utility.h"

void IapResultManager::OnEnable() {
    onIap_ = [](const TorviGame::IapEventArgs& result) {
        TorviGame::Utility::MakeToast(
            TorviGame::LTLocalization::GetText(result.Success ? kSuccessKey : kFailedKey));
    };
    TorviGame::TorviEventManager::Instance()->AddListener(onIap_);
}

void IapResultManager::OnDisable() {
    if (onIap_) TorviGame::TorviEventManager::Instance()->RemoveListener(onIap_);
    onIap_ = {};
}
