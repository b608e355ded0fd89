#pragma once
// LottoBall: one pickable ball of the number picker. It shows index + 1 in white, which reads on the
// blue and red balls and on the glow alike; selected, it lights its child "front".
//
// Template fields: "isRedBall" ("index" and "isSelect" are reflected to be read; Init sets them).
// Children: "front", "Text".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine

class LottoBall : public Engine::Component {
public:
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
