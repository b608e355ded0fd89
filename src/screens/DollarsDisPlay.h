#pragma once
// DollarsDisPlay: a dollar counter. While enabled it shows the profile's dollars (MoneyText) and
// shows them again on every MoneyChanged.
//
// Template fields: "dollarsText" (the child "Text" when unset, else the Text on the same object).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class DollarsDisPlay : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> dollarsText;

    void Refresh(const TorviGame::ValueChangedArgs<float>& change);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBalance();
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::MoneyChanged> onMoney_;
};
