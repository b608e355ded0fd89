#pragma once
// ReviveViewController: the offer after the ball's first death. The radial timer runs down over two
// seconds while the level waits for a revive; only then does the decline button grow in. The revive
// button is a rewarded-ad button: the revive happens only after a completed ad. Declining sends the
// player back to the first stage of the group of four and reloads the level.
//
// Template fields: "reviveCountTxt", "reviveButtonTrans", "closeReviveViewButtonTrans",
// "waitTimeImage", "buttonAds" (the rewarded-ad button).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Image;
class Reflector;
class RectTransform;
class Text;
}  // namespace Engine

class ReviveViewController : public Engine::Component {
public:
    static constexpr float kDeclineAfterSeconds = 2.0f;
    static constexpr float kHiddenX = 500;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> reviveCountTxt;
    Engine::Ref<Engine::RectTransform> reviveButtonTrans, closeReviveViewButtonTrans;
    Engine::Ref<Engine::Image> waitTimeImage;
    Engine::Ref<Engine::SceneObject> buttonAds;  // the rewarded-ad button
    bool isFirstOnShow = true;
    float countdownLeft = 0;  // seconds of the radial timer still to run

    void OnShow();
    // The rewarded-ad button's action, after a completed ad.
    void ReviveAction();
    void CloseReviveViewBtn();
    void Awake() override;
    void OnDisable() override;

private:
    static Engine::Routine Countdown(Engine::Ref<ReviveViewController> self);
};
