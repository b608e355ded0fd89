/*
 * Writes the first profile's dollars into a text on each enabling and on each money event in
 * between. Awake must run first: it finds the text and builds the handler that OnEnable registers
 * and OnDisable removes again.
 */
#include "screens/DollarsDisPlay.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/MoneyText.h"

void DollarsDisPlay::Reflect(Engine::Reflector& r) {
    r.Field("dollarsText", &DollarsDisPlay::dollarsText);
}

void DollarsDisPlay::Awake() {
    if (!dollarsText)
        if (Engine::Transform* child = GetTransform()->Find("Text"))
            dollarsText = child->GetSceneObject()->GetComponent<Engine::Text>();
    if (!dollarsText) dollarsText = GetComponent<Engine::Text>();
    onMoney_ = [this](const TorviGame::ValueChangedArgs<float>& change) { Refresh(change); };
}

void DollarsDisPlay::OnEnable() {
    ShowBalance();
    TorviGame::TorviEventManager::Instance()->AddListener(onMoney_);
}

void DollarsDisPlay::OnDisable() {
    TorviGame::TorviEventManager::Instance()->RemoveListener(onMoney_);
}

// The change's old and new values go unused: the text is rebuilt from the profile's own balance,
// the same way as on enabling.
void DollarsDisPlay::Refresh(const TorviGame::ValueChangedArgs<float>&) {
    ShowBalance();
}

void DollarsDisPlay::ShowBalance() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (dollarsText && !profiles.empty()) dollarsText->SetText(DollarText(profiles.front()->Dollar()));
}
