/*
 * Keeps a text in step with the first profile's coins. A rise rolls from the event's old value to
 * its new one; a fall or an unchanged value jumps straight to the balance. Each change kills the
 * running roll first, so two rolls never write the text at once.
 */
#include "screens/CoinDisPlay.h"

#include <cmath>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"

void CoinDisPlay::Reflect(Engine::Reflector& r) {
    r.Field("coinText", &CoinDisPlay::coinText);
    r.Field("coinTextLength", &CoinDisPlay::coinTextLength);
}

void CoinDisPlay::Awake() {
    // A text assigned through the reflected field wins; the component's own Text is only the
    // fallback.
    if (!coinText) coinText = GetComponent<Engine::Text>();
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([] {});
    ShowBalance();
    onCoins_ = [this](const TorviGame::ValueChangedArgs<int32_t>& change) { Refresh(change); };
    TorviGame::TorviEventManager::Instance()->AddListener(onCoins_);
}

void CoinDisPlay::OnDestroy() {
    TorviGame::TorviEventManager::Instance()->RemoveListener(onCoins_);
    Engine::Tweens::Kill(this);
}

void CoinDisPlay::Refresh(const TorviGame::ValueChangedArgs<int32_t>& change) {
    if (change.startValue < change.endValue) {
        ScrollText(change.startValue, change.endValue);
        return;
    }
    // Without this, a roll still running would write its rising numbers over the lower balance.
    Engine::Tweens::Kill(this);
    rolling_ = false;
    ShowBalance();
}

void CoinDisPlay::ScrollText(int32_t initialCoins, int32_t finalCoins) {
    // A new roll starts at its own event's old value: if 100 to 200 is interrupted by 200 to 250,
    // the text skips to 200 and rolls on.
    Engine::Tweens::Kill(this);
    rolling_ = true;
    Engine::Tweens::Float(float(initialCoins), float(finalCoins), kRollSeconds,
                          [this](float value) { ShowCoins(int64_t(std::lround(value))); })
        ->SetLink(this)
        ->OnComplete([this] {
            rolling_ = false;
            // The roll runs in floats, which cannot hold every integer above 16,777,216, so the
            // end shows the exact balance from the profile.
            ShowBalance();
        });
}

void CoinDisPlay::ShowCoins(int64_t coins) {
    if (coinText) coinText->SetText(TorviGame::Utility::FormatMoneyString(coins, coinTextLength));
}

void CoinDisPlay::ShowBalance() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    // With no profile loaded the text keeps what it shows.
    if (!profiles.empty()) ShowCoins(profiles.front()->Coin());
}
