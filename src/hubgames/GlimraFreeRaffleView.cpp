/*
 * Runs a light around a ring of cells and collects the tickets of the cells it stops on. InitOnce
 * deals the counts and hands StartRoll to the spin button's ad component; StartRoll locks the
 * button and starts Roll, which moves the light over time, adds the win to rewardCount and unlocks
 * the button. OnExit passes the total to the raffle, so until then the wins exist only in this
 * view.
 */
#include "hubgames/GlimraFreeRaffleView.h"

#include "data/GlimRaffleData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/RaffleContexts.h"
#include "plugins/ButtonAds.h"
#include "ui/ContextManager.h"

void GlimraFreeRaffleView::InitOnce(TorviGame::BaseContext* context) {
    auto* own = dynamic_cast<GlimraFreeRaffleViewContext*>(context);
    raffleData = own ? own->raffleData : nullptr;
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "box/close", [] {
        ViewParts::Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    ViewParts::SetText(root, "box/center/Text", "0");
    // The eight values 2 to 9 match kCells, so each cell index is valid in this list and no count
    // appears twice.
    for (int32_t n = 2; n <= 9; ++n) itemCountList.push_back(n);
    TorviGame::Utility::ShuffleList(itemCountList);
    Engine::Transform* frame = root->Find("box/frame");
    for (int cell = 0; frame && cell < kCells && cell < frame->ChildCount(); ++cell) {
        ViewParts::SetText(frame->GetChild(cell), "Text", "x" + std::to_string(itemCountList[cell]));
        Light(cell, false);
    }
    if (Engine::Transform* spin = root->Find("box/spin_btn"))
        if (auto* ads = spin->GetSceneObject()->GetComponent<ButtonAds>()) ads->Init([this] { StartRoll(); });
}

void GlimraFreeRaffleView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("ui_in");
}

void GlimraFreeRaffleView::Light(int cell, bool on) {
    Engine::Transform* frame = GetTransform()->Find("box/frame");
    if (frame && cell < frame->ChildCount()) ViewParts::SetShown(frame->GetChild(cell), "top", on);
}

void GlimraFreeRaffleView::StartRoll() {
    if (rolling) return;
    if (auto* spin = ViewParts::ButtonAt(GetTransform(), "box/spin_btn")) spin->SetInteractable(false);
    StartRoutine(Roll());
}

Engine::Routine GlimraFreeRaffleView::Roll() {
    rolling = true;
    // 24 steps are three full rounds and the extra 0 to 7 decide the cell, so each cell can be
    // reached from any start: from cell 3, 29 steps end on cell 0.
    const int steps = Engine::Random::Range(24, 32);
    for (int i = 0; i < steps; ++i) {
        // lightIndex is kept between rolls, so the next roll goes on from the cell where this one
        // stops.
        lightIndex = (lightIndex + 1) % kCells;
        ViewParts::Tone("button_click");
        Light(lightIndex, true);
        // The last three steps are slower. A roll of 24 steps takes 21 times 0.1 plus 3 times 0.5,
        // or 3.6 seconds.
        co_await Engine::Wait(i >= steps - 3 ? 0.5f : 0.1f);
        Light(lightIndex, false);
    }
    ViewParts::Tone("general_ui");
    for (int blink = 0; blink < 5; ++blink) {
        Light(lightIndex, true);
        co_await Engine::Wait(0.1f);
        Light(lightIndex, false);
        co_await Engine::Wait(0.1f);
    }
    rewardCount += itemCountList[lightIndex];
    ViewParts::SetText(GetTransform(), "box/center/Text", std::to_string(rewardCount));
    if (auto* spin = ViewParts::ButtonAt(GetTransform(), "box/spin_btn")) spin->SetInteractable(true);
    rolling = false;
}

void GlimraFreeRaffleView::OnExit(TorviGame::BaseContext* context) {
    if (raffleData && rewardCount > 0) raffleData->SetCount(raffleData->Count() + rewardCount);
    // Zeroed once handed over, so that the same tickets cannot be added a second time.
    rewardCount = 0;
    BaseView::OnExit(context);
    DestroySelf();
}
