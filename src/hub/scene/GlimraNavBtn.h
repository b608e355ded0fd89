#pragma once
// GlimraNavBtn: one button of the hub's bottom bar. Init gives it its page index and wires its
// Button (tone "button_click", then the live hub's OnNavigateBtnClick). A selected button shows its
// highlighted face "front" and stands raised (local y 43); a deselected one hides it (y 23).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
class Transform;
}  // namespace Engine

class GlimraNavBtn : public Engine::Component {
public:
    static constexpr float kSelectedY = 43.0f;    // reference pixels
    static constexpr float kDeselectedY = 23.0f;  // reference pixels

    static void Reflect(Engine::Reflector&) {}

    void Init(int index);
    void Select();
    void Deselect();
    int Index() const { return index; }
    bool Selected() const { return selected; }

private:
    void Place(bool raised);

    int index = 0;
    bool selected = false;
    bool wired = false;
    Engine::Ref<Engine::Transform> frontObj;
};
