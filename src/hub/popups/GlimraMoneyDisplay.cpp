/*
 * Keeps a text label in step with the first profile's dollars and opens the cash-out view when
 * pressed. Awake finds the label and builds the handler; enabling and disabling add and remove it,
 * so a hidden counter does no work and catches up through ShowDollars when it returns.
 */
#include "hub/popups/GlimraMoneyDisplay.h"

#include <cfenv>
#include <cmath>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/HubContexts.h"
#include "hub/popups/HubPopupView.h"
#include "screens/MoneyText.h"
#include "ui/ContextManager.h"

void GlimraMoneyDisplay::Reflect(Engine::Reflector& r) {
    r.Field("showText", &GlimraMoneyDisplay::showText);
}

// The product is taken in double before rounding: 0.125 gives 12.5 cents and becomes 0.12, while
// 0.375 gives 37.5 and becomes 0.38.
std::string GlimraMoneyDisplay::CentsText(float dollars) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double cents = std::nearbyint(double(dollars) * 100.0);
    return DollarText(float(cents / 100.0));
}

void GlimraMoneyDisplay::Awake() {
    if (!showText) showText = GetComponent<Engine::Text>();
    if (!showText)
        if (Engine::Transform* child = GetTransform()->Find("text"))
            showText = child->GetSceneObject()->GetComponent<Engine::Text>();
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnPress(); });
    // The event's values are ignored; ShowDollars reads the profile, so the label and the stored
    // balance cannot drift apart.
    onMoney_ = [this](const TorviGame::ValueChangedArgs<float>&) { ShowDollars(); };
}

void GlimraMoneyDisplay::Start() {
    HubHost* hub = HubHost::Find();
    // With no hub to ask, the counter stays visible.
    if (hub && !hub->HaveCashOut()) GetSceneObject()->SetActive(false);
}

void GlimraMoneyDisplay::OnEnable() {
    ShowDollars();
    TorviGame::TorviEventManager::Instance()->AddListener(onMoney_);
}

void GlimraMoneyDisplay::OnDisable() {
    TorviGame::TorviEventManager::Instance()->RemoveListener(onMoney_);
}

void GlimraMoneyDisplay::ShowDollars() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (showText && !profiles.empty()) showText->SetText(CentsText(profiles.front()->Dollar()));
}

void GlimraMoneyDisplay::OnPress() {
    HubPopupView::Tone("button_click");
    if (HubHost* hub = HubHost::Find())
        TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraRedeemViewContext>(*hub));
}
