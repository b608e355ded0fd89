#pragma once
// HomeViewController: the home screen of the arcade, shown over the idle level every time the level
// scene starts. While it is up the level's isHome is set and the ball only bounces in place; play
// slides the button groups away and, half a second later, hands the level to the player.
//
// Its children are found by name when it wakes: "GameName", "CurrentLevel", "TapToPlay", "Btn_play",
// "SettingBtn" (fold-out toggle) with "Sound" (faces "on"/"off"), "Music" (faces "on"/"off") and
// "RateApp", "ServicesBtn" (fold-out toggle) with "NativeShare", "FacebookShare", "TwitterShare",
// "ShopBtn", "GlimraGameBtn" and "bottom" (with "Settings" and "Paypal"); the cash-out and the hub
// buttons show only on installs with cash-out. The wallet is the top bar's, which the level scene shows.
//
// The hub button fetches the hub's content bundle (engine/assets/BundleLoader.h) at the address the
// settings give. Without it in the cache a tap only downloads it, showing the progress display
// "GlimraGameBtn/progress" with its fill "progress/fill"; with it cached a tap hides the banner and
// loads the hub scene through the loading screen. A fetch that fails says so in a toast and leaves the
// home screen as it was. Taps while a fetch runs are ignored.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine

class HomeViewController : public Engine::Component {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFoldOutStagger = 0.08f;
    static constexpr float kPulseHalfSeconds = 0.3f;
    static constexpr float kPulseLow = 0.25f, kPulseHigh = 0.75f;
    static constexpr float kSettingsClosedX = -150.0f, kServicesClosedX = 150.0f;
    static constexpr const char* kHubFetchFailedToast =
        "The prize hub could not be downloaded. Check your connection and try again.";
    static constexpr const char* kHubScene = "GameScene";
    static constexpr float kHubSceneDelay = 0.3f;

    static void Reflect(Engine::Reflector& r);
    // The home view of the active scene, or nullptr.
    static HomeViewController* Instance();

    // --- handlers of the buttons ---
    void PlayBtn();
    void BackOnClick();
    void ShopClick();
    void SpinClick();
    void OnSettingClick();
    void OnPaypalClick();
    void SettingBtn();
    void ServicesBtn();
    void ToggleSound();
    void ToggleMusic();
    void NativeShareBtn();  // the click only: nothing is shared from the home view

    void OnShow();
    // Puts up the sound and music faces of the current switches (also after the settings view changed
    // them, so the home view never shows a stale face).
    void ShowSwitchFaces();
    bool Shown() const;
    // Whether a start-play routine is under way (the delay before the level goes live).
    bool Starting() const { return starting_ > 0; }
    // Whether a tap on the hub button is still fetching or opening the hub's bundle.
    bool EnteringHub() const { return hubEntry_.IsRunning(); }

    int settingButtonTurn = 1, servicesButtonTurn = 1;
    glm::vec2 shopIconTargetPos{0, -400}, glimraIconTargetPos{0, -400}, bottomIconTargetPos{0, -400};
    glm::vec2 shopIconTargetReturnPos{0, 0}, glimraIconTargetReturnPos{0, 0}, bottomIconTargetReturnPos{0, 0};

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::RectTransform* Rect(const char* path) const;
    void Wire(const char* path, void (HomeViewController::*handler)());
    void FoldOut(const std::vector<Engine::RectTransform*>& buttons, float x);
    void PutItemsOffScreen();
    void SetLevelIsHome(bool home);
    Engine::Routine StartPlay();
    Engine::Routine ReturnHome();
    Engine::Routine HintPulse();
    Engine::Routine EnterHub();
    void ShowHubProgress(bool shown, float fill);
    void RefuseHub(const std::string& reason);
    void ClickSound();
    void ShowLevel();

    Engine::Ref<Engine::Text> tapToPlayText, currentLevelTxt;
    Engine::RoutineHandle pulse_, hubEntry_;
    int starting_ = 0;
    int shownLevel_ = -1;
};
