/*
 * Lets the player settle on a number of tickets for one raffle and completes the purchase only on
 * closing. InitOnce takes the raffle from the context and wires the buttons; AddClick and
 * MinerClick move chooseCount and redraw through ShowCount, touching neither coins nor tickets.
 * OnExit charges the balance and raises the raffle's count, so until then chooseCount alone
 * carries the order.
 */
#include "hubgames/GlimraBuyRaffleView.h"

#include <memory>

#include "data/GlimRaffleData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "hub/HubHost.h"
#include "hub/ViewParts.h"
#include "hubgames/RaffleContexts.h"
#include "service/UserRecordSync.h"
#include "ui/ContextManager.h"

void GlimraBuyRaffleView::InitOnce(TorviGame::BaseContext* context) {
    auto* own = dynamic_cast<GlimraBuyRaffleViewContext*>(context);
    // A context of another type makes the cast null and leaves raffleData null; AddClick,
    // MinerClick and OnExit each test for that.
    raffleData = own ? own->raffleData : nullptr;
    if (!raffleData) return;
    Engine::Transform* root = GetTransform();
    const std::string prize = "$" + std::to_string(raffleData->value);
    ViewParts::SetText(root, "raffle/Text", "WIN " + prize);
    if (Engine::Text* detail = ViewParts::TextAt(root, "detail")) {
        // The template's own text is the format: the first "{0}" gives way to the prize, so a
        // value of 50 puts "$50" there. Text without the mark stays as it is.
        std::string text = detail->GetText();
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, prize);
        detail->SetText(text);
    }
    ViewParts::SetText(root, "buy_panel/token/Text", "0");
    ViewParts::SetText(root, "buy_panel/count/Text", "0");
    ViewParts::SetShown(root, "buy_panel/notice", false);
    ViewParts::OnClick(root, "back", [] { TorviGame::ContextManager::Instance()->Pop(); });
    ViewParts::OnClick(root, "buy_panel/count/add", [this] { AddClick(); });
    ViewParts::OnClick(root, "buy_panel/count/miner", [this] { MinerClick(); });
    ViewParts::OnClick(root, "buy_panel/more_tickets", [this] {
        ViewParts::Tone("button_click");
        if (HubHost* hub = HubHost::Find())
            TorviGame::ContextManager::Instance()->Push(
                std::make_shared<GlimraFreeRaffleViewContext>(*hub, *raffleData));
    });
    ViewParts::OnClick(root, "help", [] {
        if (HubHost* hub = HubHost::Find())
            TorviGame::ContextManager::Instance()->Push(
                std::make_shared<GlimraOfficialRulesViewContext>(*hub, "1007"));
    });
}

// Reads raffleData unchecked, so callers must have tested it first, as both do.
void GlimraBuyRaffleView::ShowCount(bool notice) {
    ViewParts::SetText(GetTransform(), "buy_panel/token/Text",
                       std::to_string(chooseCount * raffleData->price));
    ViewParts::SetText(GetTransform(), "buy_panel/count/Text", std::to_string(chooseCount));
    ViewParts::SetShown(GetTransform(), "buy_panel/notice", notice);
}

void GlimraBuyRaffleView::AddClick() {
    ViewParts::Tone("button_click");
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile || !raffleData) return;
    // Tests the count as it would be after the click, multiplied in 64 bits so that a large total
    // does not overflow. With a price of 100 and 250 coins, a third ticket would need 300: the
    // count stays at 2 and the notice shows.
    const bool covered = static_cast<int64_t>(chooseCount + 1) * raffleData->price <= profile->Coin();
    if (covered) ++chooseCount;
    ShowCount(!covered);
}

void GlimraBuyRaffleView::MinerClick() {
    ViewParts::Tone("button_click");
    if (!raffleData || chooseCount <= 0) return;
    --chooseCount;
    ShowCount(false);
}

void GlimraBuyRaffleView::OnExit(TorviGame::BaseContext* context) {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (profile && raffleData && chooseCount > 0) {
        // The balance may have moved while the view was open: buy only what it still covers.
        const int32_t affordable = raffleData->price > 0 ? profile->Coin() / raffleData->price : chooseCount;
        // The division above rounds down: 5 tickets chosen at 100 each with 320 coins left become
        // 3, which cost 300 and leave 20.
        if (affordable < chooseCount) {
            Engine::Log::Warning("raffles: the balance covers " + std::to_string(affordable) + " of the " +
                                 std::to_string(chooseCount) + " tickets chosen; only those are bought");
            chooseCount = std::max(0, affordable);
        }
        if (chooseCount > 0) {
            profile->SetCoin(std::max(0, profile->Coin() - chooseCount * raffleData->price));
            raffleData->SetCount(raffleData->Count() + chooseCount);
        }
    }
    BaseView::OnExit(context);
    DestroySelf();
}

// The count chosen survives a view opened on top, since only OnExit acts on it.
void GlimraBuyRaffleView::OnPause(TorviGame::BaseContext*) {}
void GlimraBuyRaffleView::OnResume(TorviGame::BaseContext*) {}
