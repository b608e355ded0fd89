#pragma once
// PlayingViewController: the view over live play: the current and next level numbers, the level's
// progress (one level fills a quarter of the top bar's group of four), and the immortal bar, which
// fills with the ball's charge and, once the ball turns immortal, runs down over the immortal time
// in magenta.
//
// Template fields: "topBarTrans", "currentLevelTxt", "nextLevelTxt", "levelSliderImg",
// "immortalModeTimeCountView", "immortalModeTimeSlider".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Image;
class Reflector;
class RectTransform;
class Text;
}  // namespace Engine
class TopViewController;

class PlayingViewController : public Engine::Component {
public:
    static constexpr float kTopBarHiddenY = 150;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::RectTransform> topBarTrans;
    Engine::Ref<Engine::Text> currentLevelTxt, nextLevelTxt;
    Engine::Ref<Engine::Image> levelSliderImg;
    Engine::Ref<Engine::SceneObject> immortalModeTimeCountView;
    Engine::Ref<Engine::Image> immortalModeTimeSlider;
    bool isCountingImmortalMode = false;
    float currentFillAmount = 0;

    void OnShow();
    void UpdateLevelProgress(float levelProgress);
    // The ball's charge towards immortal mode, each frame of live play.
    void UpdateImmortalModeTimeView(float currentTimeCount, float timeCountToEnableImmortalMode);

    void Update() override;
    void OnDisable() override;

private:
    void EndImmortalCountdown();
};
