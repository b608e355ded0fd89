/*
 * Turns a press on the object's Button into a rewarded-ad request and runs the stored callback
 * when the ad was watched. Init supplies the callback and attaches the listener, OnPress makes the
 * request, and OnDestroy detaches the listener again.
 */
#include "screens/RewardedAdButton.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "screens/RewardedAds.h"

void RewardedAdButton::Reflect(Engine::Reflector& r) {
    r.Field("placement", &RewardedAdButton::placement);
}

void RewardedAdButton::Init(std::function<void()> adsFinishCallback) {
    // Stored before the early return, so a repeated Init swaps the callback without adding a
    // second listener.
    finish_ = std::move(adsFinishCallback);
    if (button_) return;
    button_ = GetComponent<Engine::Button>();
    if (!button_) {
        Engine::Log::Error("the rewarded-ad button \"" + Name() +
                           "\" has no Button to press; add one in its template");
        return;
    }
    listener_ = button_->onClick.AddListener([this] { OnPress(); });
}

void RewardedAdButton::OnDestroy() {
    if (button_) button_->onClick.RemoveListener(listener_);
}

void RewardedAdButton::OnPress() {
    if (RewardedAds::Showing()) return;
    RewardedAds::Show(placement, [self = Engine::Ref<RewardedAdButton>(this)](bool watched) {
        if (watched && self && self->finish_) self->finish_();
    });
}
