#pragma once
// GlimraMoneyDisplay: the hub's dollar counter. Hidden from the start when the hub offers no
// cash-out. While active it shows the profile's dollars rounded to cents (ties to even) and follows
// MoneyChanged. With a Button on its object, a press plays "button_click" and opens the hub's
// cash-out view.
//
// Template field: "showText" (default: the Text on the same object, else the child "text").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class GlimraMoneyDisplay : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> showText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowDollars();
    void OnPress();
    // Dollars as the counter writes them: rounded to cents, ties to even, shortest decimal text.
    static std::string CentsText(float dollars);

private:
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::MoneyChanged> onMoney_;
};
