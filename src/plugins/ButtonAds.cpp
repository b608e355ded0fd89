/*
 * Runs a button that plays a rewarded ad and calls back when it has been watched long enough. A
 * press goes straight to ShowAd, starts a short notice, or starts a wait that ends in ShowAd.
 * ShowAd notes the start time and Finish compares against it, so both ways share one test of the
 * watching time. The notice text is shared by the two routines and is hidden again when either
 * ends or the button is disabled.
 */
#include "plugins/ButtonAds.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "plugins/PluginManager.h"

void ButtonAds::Reflect(Engine::Reflector& r) {
    r.Field("waitLoading", &ButtonAds::waitLoading);
    r.Field("loadingAdsNoticeText", &ButtonAds::loadingAdsNoticeText);
}

void ButtonAds::Init(std::function<void()> finishCallback) {
    if (!button) button = GetComponent<Engine::Button>();
    if (!loadingAdsNoticeText)
        if (Engine::Transform* notice = GetTransform()->Find("notice"))
            loadingAdsNoticeText = notice->GetSceneObject()->GetComponentInChildren<Engine::Text>(true);
    if (button) {
        // Init may be called again, for instance with another callback. Dropping the earlier
        // listener keeps one press from running OnPress twice; 0 means none was added yet.
        if (listener_) button->onClick.RemoveListener(listener_);
        listener_ = button->onClick.AddListener([this] { OnPress(); });
    }
    adsFinishCallback = std::move(finishCallback);
    HideNotice();
}

void ButtonAds::OnPress() {
    if (Waiting()) return;
    if (PluginManager::Instance()->IsRewardedAdsReady()) {
        ShowAd();
    } else if (!waitLoading) {
        // Stops a notice still running from an earlier press, whose HideNotice would otherwise cut
        // the new one short.
        StopRoutine(noticeRoutine_);
        noticeRoutine_ = StartRoutine(TryLater());
    } else {
        waitRoutine = StartRoutine(WaitForAd());
    }
}

void ButtonAds::ShowAd() {
    // Taken before the ad is requested, because Finish measures from this moment.
    adsShowTime = Engine::Time::UnscaledTime();
    Engine::Ref<ButtonAds> self(this);
    PluginManager::Instance()->ShowRewardAds(
        [self] {
            if (self) self->Finish();
        },
        Name());
}

void ButtonAds::Finish() {
    // The limit itself does not count: an ad asked for at 100 s and finished at 114 s pays
    // nothing, one finished at 115 s does.
    if (Engine::Time::UnscaledTime() - adsShowTime <= kMinimumWatchSeconds) return;
    if (adsFinishCallback) adsFinishCallback();
}

// Checks for an ad first and then about once a second, so an ad may be shown up to a second after
// it became ready. The notice starts at "ads loading 0" and has no upper limit; only an ad or
// OnDisable ends the wait.
Engine::Routine ButtonAds::WaitForAd() {
    adsLoadingTime = 0;
    while (true) {
        if (PluginManager::Instance()->IsRewardedAdsReady()) {
            HideNotice();
            ShowAd();
            co_return;
        }
        ShowNotice(kLoadingText + std::to_string(adsLoadingTime));
        co_await Engine::WaitRealtime(1.0f);
        ++adsLoadingTime;
    }
}

Engine::Routine ButtonAds::TryLater() {
    ShowNotice(kTryLaterText);
    co_await Engine::WaitRealtime(1.0f);
    HideNotice();
}

void ButtonAds::OnDisable() {
    StopRoutine(waitRoutine);
    // With the handle cleared, Waiting is false and the first press after the button returns is
    // accepted.
    waitRoutine = {};
    HideNotice();
    adsLoadingTime = 0;
}

void ButtonAds::ShowNotice(const std::string& text) {
    if (!loadingAdsNoticeText) return;
    loadingAdsNoticeText->SetText(text);
    loadingAdsNoticeText->GetSceneObject()->SetActive(true);
}

void ButtonAds::HideNotice() {
    if (loadingAdsNoticeText) loadingAdsNoticeText->GetSceneObject()->SetActive(false);
}
