#pragma once
// EndGameViewController: the result after a level: "LEVEL COMPLETED !" in green with the next-level
// hint, or "LEVEL FAILED !" in red with the replay hint. A press anywhere but on a UI element starts
// the next level (or the same one again) at once, without the home screen; "Back" shows at the end
// of a group of four stages and returns to the home screen.
//
// Template fields: "levelResultTxt", "nextLevelTxt", "tapToNextLevelTextTrans",
// "tapToReplayTextTrans", "homeButtonViewTrans", "nativeShareButtonViewTrans"; the child "Back".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
class RectTransform;
class Text;
}  // namespace Engine

class EndGameViewController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> levelResultTxt, nextLevelTxt;
    Engine::Ref<Engine::RectTransform> tapToNextLevelTextTrans, tapToReplayTextTrans;
    Engine::Ref<Engine::RectTransform> homeButtonViewTrans, nativeShareButtonViewTrans;

    void OnShow();
    void NativeShareBtn();
    void BackClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool shown_ = false;  // OnShow ran since the view was last switched on
};
