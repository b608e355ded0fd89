#pragma once
// LottoBall: one pickable ball of the number picker. It shows index + 1; selected, it lights its
// child "front" and paints the number white, else hides "front" and paints it unSelectColor.
//
// Template fields: "isRedBall". Children: "front", "Text".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class LottoBall : public Engine::Component {
public:
    static constexpr Engine::Color unSelectColor{0.3647059f, 0.38431373f, 1.0f, 1.0f};

    static void Reflect(Engine::Reflector& r);

    // Shows ball `ballIndex` (0-based); a press calls `onPress(index, isSelect)`.
    void Init(int ballIndex, std::function<void(int index, bool alreadySelect)> onPress);
    // Flips the selection and repaints.
    void OnChoose();

    bool isRedBall = false;
    int index = 0;
    bool isSelect = false;

private:
    void Paint();
    Engine::Ref<Engine::Text> numberText;
};
