#pragma once
// CoinDisPlay: a coin counter. It shows the profile's coins in the short number form and follows
// CoinChanged: a rise counts up from the old to the new balance over one second, then shows the
// balance as it is by then; a fall (a purchase) or no change shows the balance at once. It stops
// listening when destroyed.
//
// Template fields: "coinText" (the Text on the same object when unset), "coinTextLength".
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class CoinDisPlay : public Engine::Component {
public:
    static constexpr float kRollSeconds = 1.0f;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> coinText;
    int coinTextLength = 5;

    void Refresh(const TorviGame::ValueChangedArgs<int32_t>& change);
    void ScrollText(int32_t initialCoins, int32_t finalCoins);
    bool Rolling() const { return rolling_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCoins(int64_t coins);
    void ShowBalance();

    TorviGame::TorviEventHandler<TorviGame::TorviEventType::CoinChanged> onCoins_;
    bool rolling_ = false;
};
