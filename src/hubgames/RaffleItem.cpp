/*
 * Drives one row of the raffle page, switching it between a running countdown and a drawn state.
 * UpdateItem binds the row to a record and its claim timer, works out the state and redraws
 * everything; TimerTick then counts down locally without asking the timer again. When the count
 * runs out, RefreshRaffleStatus swaps the visible parts and has the page load a winner. Reveal
 * shows that winner, claims the timer and goes back through UpdateItem, which reads the new state.
 */
#include "hubgames/RaffleItem.h"

#include <memory>

#include "data/GameData.h"
#include "data/GlimRaffleData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hub/HubContexts.h"
#include "hub/ViewParts.h"
#include "hubgames/RaffleContexts.h"
#include "hubgames/RaffleController.h"
#include "service/ClaimTimerHelper.h"
#include "service/ClaimTimerObject.h"
#include "ui/ContextManager.h"

namespace {
// Pads to at least two digits and never cuts: 5 gives "05", 123 gives "123".
std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
}  // namespace

// Each remainder drops the larger units before the division picks its own. 93784 seconds is 1 day,
// 2 hours, 3 minutes and 4 seconds, giving "01d 02h 03m 04s". Days have no upper limit.
std::string RaffleItem::GetFormatTime(int64_t t) {
    return TwoDigits(t / 86400) + "d " + TwoDigits(t % 86400 / 3600) + "h " + TwoDigits(t % 3600 / 60) +
           "m " + TwoDigits(t % 60) + "s";
}

void RaffleItem::Setup(RaffleController& owner) {
    page = &owner;
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "detail/buy_btn", [this] {
        ViewParts::Tone("button_click");
        // `raffleData` is null until the first UpdateItem, and Setup wires the button before that.
        if (!page || !page->Hub() || !raffleData) return;
        Engine::Ref<RaffleItem> self(this);
        TorviGame::ContextManager::Instance()->Push(
            std::make_shared<GlimraBuyRaffleViewContext>(*page->Hub(), *raffleData, [self] {
                // Redraws the row when the view calls back, so the ticket count is read again. The
                // Ref covers an item destroyed while the view was open.
                if (self) self->UpdateItem(self->index);
            }));
    });
    ViewParts::OnClick(root, "detail/reveal_btn", [this] { Reveal(); });
    ViewParts::OnClick(root, "help", [this] {
        if (page && page->Hub())
            TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraOfficialRulesViewContext>(
                *page->Hub(), RaffleController::kRulesTextKey));
    });
}

// Here `row` is an index into the full record list, not the place on the page; the two differ once
// a record without a timer has been skipped.
void RaffleItem::UpdateItem(int row) {
    index = row;
    isFinish = false;
    auto& records = TorviGame::GameData::Instance()->glimRaffleDataList;
    if (row < 0 || row >= static_cast<int>(records.size())) return;
    raffleData = records[row].get();
    cto = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(raffleData->timerName);
    if (cto) {
        // The timer is brought up to date before its time and ready state are read. Both must be
        // stored before RefreshRaffleStatus, which draws from them.
        cto->Refresh();
        leftSeconds = cto->GetTimeToClaim();
        isFinish = cto->IsReady();
    }
    RefreshRaffleStatus();
    ViewParts::SetText(GetTransform(), "detail/count", std::to_string(raffleData->Count()));
    // Without a page or hub the reward falls back to the token wording.
    const bool dollars = page && page->Hub() && page->Hub()->HaveCashOut();
    ViewParts::SetText(GetTransform(), "icon/reward",
                       dollars ? "WIN $" + std::to_string(raffleData->value)
                               : "WIN " + std::to_string(raffleData->value) + " Tokens");
}

// Shows exactly one of two groups of children, chosen by `isFinish`. The countdown and ticket name
// are written only for a running raffle, as their children are hidden in a drawn one.
void RaffleItem::RefreshRaffleStatus() {
    Engine::Transform* root = GetTransform();
    for (const char* drawnPart : {"icon/detail_finish", "bg_finish", "detail/reveal_btn"})
        ViewParts::SetShown(root, drawnPart, isFinish);
    for (const char* runningPart : {"icon/detail_normal", "bg_normal", "icon/time", "detail/buy_btn"})
        ViewParts::SetShown(root, runningPart, !isFinish);
    if (isFinish) {
        // Loaded when the row is drawn rather than on the button press, because Reveal uses
        // whatever winner the page holds at that moment.
        if (page) page->LoadWinner();
        return;
    }
    if (raffleData)
        ViewParts::SetText(root, "icon/detail_normal", "Claim Your " + raffleData->name + " Ticket");
    ViewParts::SetText(root, "icon/time", "DRAWING IN: " + GetFormatTime(leftSeconds));
}

// Takes one second off per call, so the countdown is right only when it is called once a second.
// At 1 left, the next tick shows all zeros and the one after that, reaching -1, turns the row to
// drawn.
void RaffleItem::TimerTick() {
    if (isFinish) return;
    --leftSeconds;
    if (leftSeconds < 0) {
        isFinish = true;
        RefreshRaffleStatus();
        return;
    }
    ViewParts::SetText(GetTransform(), "icon/time", "DRAWING IN: " + GetFormatTime(leftSeconds));
}

void RaffleItem::Reveal() {
    ViewParts::Tone("button_click");
    if (!page || !page->Hub() || !raffleData) return;
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraRaffleWinnerViewContext>(
        *page->Hub(), raffleData->value, page->WinnerSprite(), page->WinnerName()));
    // The claim and the count reset come before UpdateItem, which reads both the timer and the
    // count for the redraw.
    if (cto) cto->Claim(TorviGame::ClaimMode::Force);
    raffleData->SetCount(0);
    UpdateItem(index);
}
