/*
 * Keeps a text label in step with the first profile's coin balance. Enabling writes the balance
 * and then subscribes to the change event; disabling unsubscribes and kills the tween. An event
 * goes through Refresh, which ends the running count and then either starts CountUp or writes the
 * balance directly. Both ways end in ShowValue, which records lastShown_ so that the count can
 * tell a new number from a repeated one.
 */
#include "hub/popups/GlimraCoinDisplay.h"

#include <cmath>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "hub/popups/HubPopupView.h"

void GlimraCoinDisplay::Reflect(Engine::Reflector& r) {
    r.Field("coinText", &GlimraCoinDisplay::coinText);
    r.Field("coinTextLength", &GlimraCoinDisplay::coinTextLength);
}

void GlimraCoinDisplay::Awake() {
    if (!coinText) coinText = GetComponent<Engine::Text>();
    if (!coinText)
        if (Engine::Transform* child = GetTransform()->Find("text"))
            coinText = child->GetSceneObject()->GetComponent<Engine::Text>();
    onCoins_ = [this](const TorviGame::ValueChangedArgs<int32_t>& change) { Refresh(change); };
}

void GlimraCoinDisplay::OnEnable() {
    ShowBalance();
    TorviGame::TorviEventManager::Instance()->AddListener(onCoins_);
}

void GlimraCoinDisplay::OnDisable() {
    TorviGame::TorviEventManager::Instance()->RemoveListener(onCoins_);
    Engine::Tweens::Kill(this);
}

std::string GlimraCoinDisplay::Shown() const {
    return coinText ? coinText->GetText() : std::string();
}

void GlimraCoinDisplay::Refresh(const TorviGame::ValueChangedArgs<int32_t>& change) {
    // The count is a routine plus a tween. Both are ended, or the older tween could go on writing
    // its numbers over the new ones.
    StopRoutine(counting_);
    Engine::Tweens::Kill(this);
    if (change.startValue < change.endValue && IsActiveAndEnabled()) {
        counting_ = StartRoutine(CountUp(change.startValue, change.endValue));
        return;
    }
    ShowBalance();
}

Engine::Routine GlimraCoinDisplay::CountUp(int32_t from, int32_t to) {
    HubPopupView::Tone("coin_get");
    co_await Engine::NextFrame();
    lastShown_ = from;
    auto count = Engine::Tweens::Float(float(from), float(to), kCountSeconds, [this, to](float value) {
        // From one token below the target on, the profile's balance replaces the rounded value:
        // counting 10 to 15, a value of 14.0 already shows the balance, without a tick.
        if (value >= float(to) - 1.0f) return ShowBalance();
        const int64_t shown = int64_t(std::lround(value));
        // Several frames can round to the same number; skipping them keeps the label and the tone
        // to one step per number.
        if (shown == lastShown_) return;
        ShowValue(shown);
        HubPopupView::Tone("coin_adding");
    });
    count->SetLink(this);
    co_await *count;
    ShowBalance();
}

void GlimraCoinDisplay::ShowValue(int64_t value) {
    lastShown_ = value;
    if (coinText) coinText->SetText(TorviGame::Utility::FormatMoneyString(value, coinTextLength));
}

void GlimraCoinDisplay::ShowBalance() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (!profiles.empty()) ShowValue(profiles.front()->Coin());
}
