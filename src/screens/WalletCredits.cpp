#include "screens/WalletCredits.h"

#include <algorithm>

#include "arcade/LevelRewards.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/ViewManager.h"

WalletCredits* WalletCredits::Instance() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->GetComponent<WalletCredits>() : nullptr;
}

void WalletCredits::Awake() {
    waiting_.reserve(kReserved);
}

void WalletCredits::CreditCoins(int32_t coins, float afterSeconds) {
    waiting_.push_back({Currency::Coins, coins, 0.0f, Engine::Time::GameTime() + afterSeconds});
}

void WalletCredits::CreditDollars(float dollars, float afterSeconds) {
    waiting_.push_back({Currency::Dollars, 0, dollars, Engine::Time::GameTime() + afterSeconds});
}

void WalletCredits::Pay(const Credit& credit) {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (profiles.empty()) {
        Engine::Log::Error("a reward could not be paid: the profile is not loaded");
        return;
    }
    Profile& profile = *profiles.front();
    if (credit.currency == Currency::Coins)
        profile.SetCoin(profile.Coin() + credit.coins);
    else
        profile.SetDollar(RoundToCents(profile.Dollar() + RoundToCents(credit.dollars)));
}

void WalletCredits::Update() {
    if (waiting_.empty()) return;
    const double now = Engine::Time::GameTime();
    // Paid in the order decided; each leaves the list before the profile hears of it.
    while (!waiting_.empty()) {
        auto due =
            std::find_if(waiting_.begin(), waiting_.end(), [now](const Credit& c) { return c.due <= now; });
        if (due == waiting_.end()) return;
        const Credit credit = *due;
        waiting_.erase(due);
        Pay(credit);
    }
}

void WalletCredits::OnDestroy() {
    std::vector<Credit> left;
    left.swap(waiting_);
    for (const Credit& credit : left) Pay(credit);
}
