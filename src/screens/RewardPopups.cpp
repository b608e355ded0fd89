/*
 * Drives the coin and dollar reward popups from opening to their single answer. InitOnce wires the
 * buttons and OnEnter fills in the amount from the context. Every button ends in a Pop of the
 * context stack, and the answer itself is given in OnExit, which hands watchAds to the subclass's
 * Answer and so to the context's finishCallback. That makes the order matter: watchAds has to be
 * set before the Pop, since OnExit reads it to tell a watched ad from a plain close.
 */
#include "screens/RewardPopups.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "screens/MoneyText.h"
#include "screens/RewardedAds.h"
#include "ui/ContextManager.h"

namespace {
void PlayTone(const char* tone) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(tone);
}
// A path that is not found gives an empty Ref, so callers need a single test before use.
template <class T>
Engine::Ref<T> ComponentAt(Engine::Transform* root, const char* path) {
    Engine::Transform* found = root->Find(path);
    return found ? Engine::Ref<T>(found->GetSceneObject()->GetComponent<T>()) : Engine::Ref<T>();
}
}  // namespace

// --- shared ----------------------------------------------------------------------------------------

void RewardPopupView::WireButtons(const char* watchPath, const char* claimPath, const char* closePath,
                                  bool claimTone) {
    Engine::Transform* root = GetTransform();
    watchBtn = ComponentAt<Engine::Button>(root, watchPath);
    claimBtn = ComponentAt<Engine::Button>(root, claimPath);
    closeBtn = ComponentAt<Engine::Button>(root, closePath);
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(true); });
    // claimTone decides whether the claim button clicks audibly: the coin popup passes true, the
    // dollar popup false. The close button always asks for the tone.
    if (claimBtn) claimBtn->onClick.AddListener([this, claimTone] { Close(claimTone); });
    // Only the ad button is reported when missing. Close and claim are already wired by now, so
    // the popup can still be dismissed.
    if (!watchBtn) {
        Engine::Log::Error("the reward popup \"" + Name() + "\" has no rewarded-ad button at \"" + watchPath +
                           "\"");
        return;
    }
    RewardedAds::InitButton(watchBtn->GetSceneObject(), [self = Engine::Ref<RewardPopupView>(this)] {
        // The popup may be gone or already answered when the ad completes. Popping then would take
        // some other context off the stack.
        if (!self || self->answered_) return;
        self->watchAds = true;
        TorviGame::ContextManager::Instance()->Pop();
    });
}

Engine::Text* RewardPopupView::TextAt(const char* path) const {
    Engine::Transform* found = GetTransform()->Find(path);
    return found ? found->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
}

// The answered_ test stops a second press after the exit from popping whatever lies beneath this
// popup.
void RewardPopupView::Close(bool tone) {
    if (answered_) return;
    TorviGame::ContextManager::Instance()->Pop();
    if (tone) PlayTone("button_click");
}

// The answer is given once, on exit, whatever closed the popup.
void RewardPopupView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    if (!answered_ && context) {
        // Set before Answer runs, because the callback is foreign code that could lead back here;
        // a nested close then finds the popup already answered.
        answered_ = true;
        Answer(*context, watchAds);
        // A watched ad skips the interstitial, so the player does not get two ads for one popup.
        if (!watchAds) RewardedAds::RequestPopupInterstitial();
    }
    DestroySelf();
}

void RewardPopupView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}

void RewardPopupView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

// --- coins -----------------------------------------------------------------------------------------

void GetCoinsView::InitOnce(TorviGame::BaseContext*) {
    WireButtons("bg/Btn_watch", "bg/Btn_claim", "bg/Title/Btn_close", true);
    getCoin = TextAt("bg/bg_black/Text");
}

void GetCoinsView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    PlayTone("success");
    auto* coins = dynamic_cast<GetCoinsViewContext*>(context);
    if (getCoin && coins) getCoin->SetText("+" + std::to_string(coins->goldNum));
    if (Engine::Transform* item = GetTransform()->Find("bg/bg_black/item")) {
        // The start scale of 0.8 is one end of the pulse: the tween goes to 1.0 in 0.6 s, and the
        // Yoyo loop with count -1 swings between the two without end.
        item->SetLocalScale({0.8f, 0.8f, 1});
        Engine::Tweens::Scale(item, 1.0f, 0.6f)
            ->SetEase(Engine::Ease::OutBack)
            ->SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

// Takes the same exit as the ad button's callback: the flag first, then the Pop, so OnExit reports
// true.
void GetCoinsView::AdsFinshDoubleCoin() {
    watchAds = true;
    TorviGame::ContextManager::Instance()->Pop();
}

// Leaves watchAds as it is, so after a plain claim finishCallback receives false.
void GetCoinsView::claimBtnClick() {
    TorviGame::ContextManager::Instance()->Pop();
    PlayTone("button_click");
}

// The cast guards against a context of another type, and the second test against an empty
// std::function, which would throw when called.
void GetCoinsView::Answer(TorviGame::BaseContext& context, bool watched) {
    if (auto* coins = dynamic_cast<GetCoinsViewContext*>(&context); coins && coins->finishCallback)
        coins->finishCallback(watched);
}

// --- dollars ---------------------------------------------------------------------------------------

void GetDollarsView::InitOnce(TorviGame::BaseContext*) {
    WireButtons("Btn_watch", "Btn_claim", "bg/Btn_close", false);
    getDollars = TextAt("bg/Text");
    // The skip label is set in code, so it replaces whatever text the template holds.
    if (Engine::Text* skip = TextAt("Btn_claim/Text")) skip->SetText(kSkipText);
}

void GetDollarsView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    auto* dollars = dynamic_cast<GetDollarsViewContext*>(context);
    // The amount is shown only when both the text and a matching context exist; otherwise the
    // template's text stays.
    if (getDollars && dollars) getDollars->SetText("+" + DollarText(dollars->DollarNum));
}

void GetDollarsView::AdsFinshDoubleDollar() {
    watchAds = true;
    TorviGame::ContextManager::Instance()->Pop();
}

// Passes the result on untouched; with false the callback still runs, so the level hears about a
// refusal as well.
void GetDollarsView::Answer(TorviGame::BaseContext& context, bool watched) {
    if (auto* dollars = dynamic_cast<GetDollarsViewContext*>(&context); dollars && dollars->finishCallback)
        dollars->finishCallback(watched);
}
