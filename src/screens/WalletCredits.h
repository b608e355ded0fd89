#pragma once
// WalletCredits: rewards decided on a screen and not yet in the wallet. A popup's answer fixes the
// amount; the credit then belongs here, not to the view, page or scene that showed it, and lands in
// the profile after its delay (while the icons fly in) exactly once. Credits still waiting when this
// object goes are paid at once, so closing a scene or the game never loses one.
//
// Lifetime: a component of the UI root (ViewManager), kept for the process. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class WalletCredits : public Engine::Component {
public:
    static constexpr size_t kReserved = 16;  // waiting credits held without allocating

    // The credits of the UI root, or nullptr without one.
    static WalletCredits* Instance();

    // Adds the amount to the profile after `afterSeconds` of game time.
    void CreditCoins(int32_t coins, float afterSeconds);
    void CreditDollars(float dollars, float afterSeconds);
    size_t Waiting() const { return waiting_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Currency { Coins, Dollars };
    struct Credit {
        Currency currency;
        int32_t coins;
        float dollars;
        double due;  // game time
    };
    static void Pay(const Credit& credit);
    std::vector<Credit> waiting_;
};
