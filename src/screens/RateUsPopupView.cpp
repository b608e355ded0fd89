/*
 * Runs the star popup from choice to answer. InitOnce collects the star images and wires the
 * buttons, a star click stores rateLevel and repaints the row, and submit acts on the stored
 * level. rateLevel is -1 until a star is chosen, which is how submit detects a missing choice.
 */
#include "screens/RateUsPopupView.h"

#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/Utility.h"
#include "plugins/RateManager.h"
#include "screens/ViewButtons.h"
#include "ui/ContextManager.h"

namespace {
constexpr const char* kView = "RateUsView";
}

void RateUsPopupView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("yellowStar", &RateUsPopupView::yellowStar);
    r.Field("grayStar", &RateUsPopupView::grayStar);
}

void RateUsPopupView::InitOnce(TorviGame::BaseContext*) {
    rateLevel = -1;
    ViewButtons::Wire(GetTransform(), "bg/CloseButton", kView,
                      [] { TorviGame::ContextManager::Instance()->Pop(); });
    for (int n = 1; n <= kStarCount; ++n) {
        const std::string path = "bg/stars/star" + std::to_string(n);
        // A star without an Image still takes a slot, as a null entry, so the stars after it keep
        // their index.
        if (Engine::Transform* t = GetTransform()->Find(path))
            stars.push_back(t->GetSceneObject()->GetComponent<Engine::Image>());
        ViewButtons::Wire(GetTransform(), path.c_str(), kView, [this, n] { OnStartBtnClick(n); });
    }
    ViewButtons::Wire(GetTransform(), "bg/Btn_submit", kView, [this] { OnSubmitBtnClick(); });
}

void RateUsPopupView::OnStartBtnClick(int star) {
    rateLevel = star;
    // Slots count from 0 and stars from 1: choosing star 3 turns slots 0, 1 and 2 yellow and the
    // rest gray, so a lower choice also clears stars.
    for (size_t i = 0; i < stars.size(); ++i)
        if (Engine::Image* image = stars[i].Get()) image->SetSprite(int(i) < star ? yellowStar : grayStar);
}

void RateUsPopupView::OnSubmitBtnClick() {
    if (rateLevel < 0) {
        TorviGame::Utility::MakeToast(kNoStarToast);
        return;
    }
    isRate = true;
    const bool good = rateLevel >= 4;
    if (!good) TorviGame::Utility::MakeToast(kThanksToast);
    // Leaving the popup destroys it through OnExit, so from here on only the local good and the
    // singletons are used, no members.
    TorviGame::ContextManager::Instance()->Pop();
    if (RateManager* rate = RateManager::Instance()) rate->Answer();
    if (good) TorviGame::Utility::RateUs();
}

void RateUsPopupView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}
