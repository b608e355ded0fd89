#pragma once
// GlimraCoinDisplay: the hub's token counter. While active it shows the profile's tokens in the short
// form (at most coinTextLength characters, no decimals) and follows CoinChanged: a rise plays
// "coin_get", waits a frame and counts up from the old to the new balance over one second with a
// "coin_adding" tick per shown value, ending on the balance as it is by then; a fall or no change
// shows the balance at once. It stops listening while inactive.
//
// Template fields: "coinText" (default: the Text on the same object, else the child "text"),
// "coinTextLength" (5).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class GlimraCoinDisplay : public Engine::Component {
public:
    static constexpr float kCountSeconds = 1.0f;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> coinText;
    int coinTextLength = 5;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh(const TorviGame::ValueChangedArgs<int32_t>& change);
    bool Counting() const { return counting_.IsRunning(); }
    std::string Shown() const;

private:
    Engine::Routine CountUp(int32_t from, int32_t to);
    void ShowValue(int64_t value);
    void ShowBalance();

    TorviGame::TorviEventHandler<TorviGame::TorviEventType::CoinChanged> onCoins_;
    Engine::RoutineHandle counting_;
    int64_t lastShown_ = -1;
};
