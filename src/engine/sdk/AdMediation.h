#pragma once
// AdMediation: the desktop stand-in for the phone's ad-mediation service, a component on the object
// that owns the game's ad facade. It behaves like the real service from the game's side:
//   units      every unit id the game loads is a unit of one kind (banner, interstitial, rewarded) with
//              a load delay, a fill mode (always, never, or a fill chance) and optional load and
//              display failures; settings "sdk.ads" give the defaults and "sdk.ads.units.<id>" the
//              overrides of one unit. A unit is ready only after a completed load; showing it
//              consumes it, so the game loads it again.
//   showing    a shown ad is a full-screen view in the window (sponsor card art, a countdown, a close
//              button after the skip delay) that swallows every tap; the app is paused while it is
//              up. A rewarded ad pays once, when its countdown runs out; closed earlier it pays
//              nothing. Events come in the order displayed, reward, hidden.
//   banner     a strip at the bottom of the screen that swallows taps, shown and hidden on request.
// Loads and countdowns run on unscaled time, so a game paused by time scale 0 still gets its ads.
// Tests and the automation driver steer it (fill mode, closing the shown ad, failing it) and read it
// (readiness, the shown ad, the requests the game counted per placement).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {

class SceneObject;
class Text;
class Button;

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdFill { Always, Never, Probability };
enum class AdUnitState { Idle, Loading, Ready };

const char* AdKindName(AdKind kind);
const char* AdFillName(AdFill fill);
// "always", "never", "probability"; false for anything else.
bool ParseAdFill(const std::string& text, AdFill& fill);

struct AdUnitConfig {
    float loadSeconds = 1.0f;
    AdFill fill = AdFill::Always;
    float fillChance = 1.0f;  // used with AdFill::Probability, 0..1
    bool failLoad = false;
    bool failDisplay = false;
};

struct AdUnit {
    std::string id;
    AdKind kind = AdKind::Interstitial;
    AdUnitConfig config;
    AdUnitState state = AdUnitState::Idle;
    float loadSecondsLeft = 0;
    int loads = 0;  // completed loads, filled or not
    int shows = 0;
};

enum class AdEventType { Loaded, LoadFailed, Displayed, DisplayFailed, Rewarded, Hidden };
const char* AdEventName(AdEventType type);

struct AdEvent {
    AdEventType type;
    AdKind kind;
    std::string unit;
};

// The ad on screen.
struct ShownAd {
    std::string unit;
    AdKind kind = AdKind::Interstitial;
    float secondsLeft = 0;      // countdown to the end of the ad
    float skipSecondsLeft = 0;  // until the close button appears
    bool rewardSent = false;
};

class AdMediation : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- what the game asks of the service ---
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // Reports `done` on the next frame, as the phone's service does once it is up.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return initialized_; }
    // Every event of every unit, on the main thread, in the order they happen.
    std::function<void(const AdEvent&)> onEvent;

    // Makes `unit` a unit of `kind` (the first call names its kind; later ones keep it).
    void DeclareUnit(const std::string& unit, AdKind kind);
    bool IsReady(const std::string& unit) const;
    // Starts a load unless the unit is already loading or ready.
    void Load(const std::string& unit);
    // Shows a ready unit; an unready unit, a display failure or another ad on screen gives
    // DisplayFailed instead.
    void Show(const std::string& unit);

    void CreateBanner(const std::string& unit, Color background);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool BannerShown() const { return bool(banner_); }

    void SetHasUserConsent(bool consent) { consent_ = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }

    // The game counts its requests here, by placement ("interstitial/GameEnd"), for the driver.
    void CountRequest(const std::string& placement) { ++requests_[placement]; }
    const std::map<std::string, int>& Requests() const { return requests_; }

    // --- steering and reading (tests, driver) ---
    const std::map<std::string, AdUnit>& Units() const { return units_; }
    // Fill mode of every unit, now and for units declared later.
    void SetFill(AdFill fill, float chance);
    AdFill DefaultFill() const { return defaults_.fill; }
    float DefaultFillChance() const { return defaults_.fillChance; }
    void SetUnitConfig(const std::string& unit, const AdUnitConfig& config);
    const ShownAd* Showing() const { return showing_ ? &shown_ : nullptr; }
    bool CloseButtonShown() const;
    // The player's close: pays a rewarded ad only when its countdown has run out.
    void Close();
    // A display failure of the shown ad: the view goes and DisplayFailed is sent, no reward.
    void FailShown();
    SceneObject* AdView() const { return view_.Get(); }
    SceneObject* BannerView() const { return banner_.Get(); }

private:
    AdUnit& UnitFor(const std::string& unit, AdKind kind);
    AdUnitConfig ConfigFor(const std::string& unit) const;
    void FinishLoad(AdUnit& unit);
    void Emit(AdEventType type, const AdUnit& unit);
    void Tick(float seconds);
    void EndShown(AdEventType last);
    void Pause(bool paused);

    AdUnitConfig defaults_;
    float interstitialSeconds_ = 5, rewardedSeconds_ = 15, skipSeconds_ = 3;
    std::map<std::string, AdUnit> units_;
    std::map<std::string, AdUnitConfig> overrides_;
    std::map<std::string, int> requests_;
    std::string sdkKey_;
    bool initialized_ = false, initPending_ = false;
    std::function<void()> initDone_;
    bool consent_ = false, ageRestricted_ = false, doNotSell_ = false;

    bool showing_ = false;
    ShownAd shown_;
    int shownSecond_ = -1;
    Ref<SceneObject> view_;
    Ref<Text> countdown_;
    Ref<SceneObject> closeButton_;
    std::string bannerUnit_;
    Color bannerColor_ = Color::Black();
    Ref<SceneObject> banner_;
};

}  // namespace Engine
