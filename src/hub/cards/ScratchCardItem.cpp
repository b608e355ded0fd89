/*
 * Deals a row into a pooled card, lets it be scratched and pays its outcome. UpdateItem fixes the
 * outcome and draws it under the cover; MakeCardScratchAble then opens the card for scratching or
 * turns on the cover's buttons, depending on the row's unlock flag. The surface's completion event
 * starts OnScratchComplete, which marks the row spent, pays through the hub and hands the row to
 * FinishScratchCard. `state` decides which of these steps may run, so late clicks and events fall
 * through. RemoveCard clears the object for its next deal.
 */
#include "hub/cards/ScratchCardItem.h"

#include "data/GameData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/ResourceManager.h"
#include "framework/Utility.h"
#include "hub/HubContexts.h"
#include "hub/PrizeLimits.h"
#include "hub/RandomSource.h"
#include "hub/cards/GlimraCardExpireView.h"
#include "hub/scene/GlimraSceneManager.h"
#include "plugins/ButtonAds.h"
#include "ui/ContextManager.h"

namespace {
constexpr float kLoserPause = 1.0f;  // seconds a losing card stays revealed before it goes

void PlayTone(const char* tone) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(tone);
}

// A missing child or component gives a warning and null. The callers test each part before use, so
// a card with an incomplete template still works in part.
template <class T>
T* ComponentAt(Engine::Transform* root, const std::string& path) {
    Engine::Transform* t = root->Find(path);
    T* found = t ? t->GetSceneObject()->GetComponent<T>() : nullptr;
    if (!found) Engine::Log::Warning("[ScratchCardItem] the card has no \"" + path + "\"");
    return found;
}

// A missing dictionary gives null without a warning, as happens with no hub; a name missing from a
// present dictionary is logged.
std::shared_ptr<Engine::Sprite> SpriteOf(const TorviGame::SpriteCollection::SpriteMap* dictionary,
                                         const std::string& name) {
    if (!dictionary) return nullptr;
    auto at = dictionary->find(name);
    if (at == dictionary->end()) {
        Engine::Log::Warning("[ScratchCardItem] no card picture \"" + name + "\"");
        return nullptr;
    }
    return at->second;
}

void SetShown(const Engine::Ref<Engine::Transform>& t, bool shown) {
    if (t) t->GetSceneObject()->SetActive(shown);
}

std::string DollarText(float dollars) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", dollars);
    return text;
}
}  // namespace

void ScratchCardItem::Reflect(Engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("raffleSprite", &ScratchCardItem::raffleSprite);
}

void ScratchCardItem::Init() {
    FindChildren();
}

void ScratchCardItem::FindChildren() {
    // Init and UpdateItem both come here. The flag lets the search and the wiring happen once per
    // object; a second WireButtons would add the click listeners again, and one press would act
    // twice.
    if (found) return;
    found = true;
    Engine::Transform* root = GetTransform();
    expireButton = ComponentAt<Engine::Button>(root, "expire");
    targetImage = ComponentAt<Engine::Image>(root, "goal/icon");
    winText = ComponentAt<Engine::Text>(root, "goal/win_text");
    tokenObj = root->Find("goal/token_obj");
    moneyObj = root->Find("goal/money_obj");
    coverObj = root->Find("cover");
    unlockCardBtn = ComponentAt<ButtonAds>(root, "cover/unlock");
    unlockButton = ComponentAt<Engine::Button>(root, "cover/unlock");
    discardBtn = ComponentAt<Engine::Button>(root, "cover/discard");
    iconImage = ComponentAt<Engine::Image>(root, "icon");
    expireTimeText = ComponentAt<Engine::Text>(root, "expire/time");
    scratchCardManager = ComponentAt<Engine::ScratchSurface>(root, "ScratchCard");
    // A cell that is not found still takes its place as a null reference, so index i stays cell_i
    // and matches choosenList[i].
    cellImageList.clear();
    for (int i = 0; i < kScratchCellCount; ++i)
        cellImageList.emplace_back(
            ComponentAt<Engine::Image>(root, "card/cell_" + std::to_string(i) + "/Image"));
    WireButtons();
}

void ScratchCardItem::WireButtons() {
    // The listeners hold this Ref and test it, so a callback that outlives the card does nothing.
    auto self = Engine::Ref<ScratchCardItem>(this);
    if (scratchCardManager)
        scratchCardManager->onCompleted.AddListener([self] {
            // Once OnScratchComplete has set Completed, further completion events are dropped
            // here.
            if (!self || self->state != ScratchCardState::Scratchable) return;
            // The payout runs on the hub, which stays active while the player switches pages.
            GlimraSceneManager* hub = GlimraSceneManager::Find();
            Engine::Component* owner = hub ? static_cast<Engine::Component*>(hub) : self.Get();
            owner->StartRoutine(self->OnScratchComplete());
        });
    if (discardBtn)
        discardBtn->onClick.AddListener([self] {
            if (self) self->Discard();
        });
    if (unlockCardBtn)
        unlockCardBtn->Init([self] {
            if (self) self->Unlocked();
        });
    if (expireButton)
        expireButton->onClick.AddListener([self] {
            if (self) self->OpenExpireView();
        });
}

void ScratchCardItem::UpdateItem(GlimScratchData& row, int secondsLeft) {
    FindChildren();
    // A reused object may still carry a tween from its last card, which would go on moving the new
    // one.
    Engine::Tweens::Kill(GetTransform());
    // Only the address is kept, so the row must outlive the deal; RemoveCard clears it.
    scratchData = &row;
    state = ScratchCardState::Dealt;
    // Named after its row, so that the card on top and the one flying off it have distinct paths.
    GetSceneObject()->SetName("card_" + row.id);
    // 1. time left
    timeLeft = secondsLeft;
    // A card dealt after its time ran out shows the time for 0, while timeLeft keeps the negative
    // value.
    if (expireTimeText) expireTimeText->SetText(TorviGame::Utility::GetFormatTime(std::max(timeLeft, 0)));
    // 2. the cover shows the card's art; scratching does nothing until the card is active
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    auto art = SpriteOf(hub ? hub->SpriteDictionary("icon") : nullptr, row.imageId);
    if (scratchCardManager) {
        scratchCardManager->SetMode(Engine::ScratchMode::Restore);
        scratchCardManager->SetSprite(art);
        scratchCardManager->ResetProgress();
        scratchCardManager->raycastTarget = true;
    }
    if (iconImage) iconImage->SetSprite(art);
    // 3. the card's currency and budget, and 7.-9. its outcome
    const bool cashOut = hub && hub->HaveCashOut();
    auto& data = *TorviGame::GameData::Instance();
    PrizeLimits limits;
    // Limits worked out from the player need both a profile and the hub's release data; without
    // either, the default PrizeLimits stay.
    if (!data.profileList.empty() && hub && hub->Release())
        limits = CurrentPrizeLimits(*data.profileList.front(), *hub->Release(), cashOut);
    // Set outside the branch, so that the default limits carry the cash-out flag too.
    limits.haveCashOut = cashOut;
    EngineRandom random;
    // Drawn once per deal and stored: ShowCells draws this outcome and OnScratchComplete pays it,
    // so symbols and prize agree. It needs the finished limits and must come before the lines
    // below, which read it.
    outcome = DealScratchCard(row, limits, static_cast<int>(data.glimRaffleDataList.size()), random);
    // 4.-5. the prize and the goal symbol
    SetShown(moneyObj, outcome.dollarCard);
    SetShown(tokenObj, !outcome.dollarCard);
    // A token card with 500 shows "500"; a dollar card with 2.5 shows "2.50".
    if (winText) winText->SetText(outcome.dollarCard ? DollarText(row.dollar) : std::to_string(row.token));
    const auto* symbols = hub ? hub->SpriteDictionary("symbol") : nullptr;
    if (targetImage) {
        // Symbol names join the row's art and a number: imageId "a1" with targetId 4 gives "a1_4".
        // ShowCells builds its names the same way.
        targetImage->SetSprite(SpriteOf(symbols, row.imageId + "_" + std::to_string(row.targetId)));
        // A reused image still has the size of its last symbol, so it is fitted to the new one.
        targetImage->SetNativeSize();
    }
    // 6. the lock cover; its buttons wait until the card is the active one
    SetShown(coverObj, row.Unlock() == 0);
    SetControls(false);
    // 10. the cells
    ShowCells();
}

// Needs outcome and scratchData to be set, which is why UpdateItem calls it last. The raffle
// symbol takes the template's own sprite; other values are looked up in the hub's symbols by art
// and number.
void ScratchCardItem::ShowCells() {
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    const auto* symbols = hub ? hub->SpriteDictionary("symbol") : nullptr;
    for (int i = 0; i < kScratchCellCount && i < static_cast<int>(cellImageList.size()); ++i) {
        Engine::Image* cell = cellImageList[i].Get();
        if (!cell) continue;
        const int value = outcome.choosenList[i];
        cell->SetSprite(value == kScratchRaffleSymbol
                            ? raffleSprite
                            : SpriteOf(symbols, scratchData->imageId + "_" + std::to_string(value)));
        cell->SetNativeSize();
    }
}

void ScratchCardItem::SetControls(bool interactable) {
    if (unlockButton) unlockButton->interactable = interactable;
    if (discardBtn) discardBtn->interactable = interactable;
}

bool ScratchCardItem::CoverShown() const {
    return coverObj && coverObj->GetSceneObject()->ActiveSelf();
}

void ScratchCardItem::MakeCardScratchAble() {
    // Only a dealt card can become the active one, so a repeated call changes nothing.
    if (!scratchData || state != ScratchCardState::Dealt) return;
    if (scratchData->Unlock() == 1) {
        SetShown(coverObj, false);
        if (scratchCardManager) scratchCardManager->SetMode(Engine::ScratchMode::Erase);
        state = ScratchCardState::Scratchable;
    } else {
        SetControls(true);
        state = ScratchCardState::Locked;
    }
}

void ScratchCardItem::Unlocked() {
    if (state != ScratchCardState::Locked || !scratchData) return;
    scratchData->SetUnlock(1);
    // MakeCardScratchAble accepts only a dealt card, so the state steps back first. With the
    // unlock flag now 1, the call takes its scratchable branch and hides the cover.
    state = ScratchCardState::Dealt;
    MakeCardScratchAble();
}

void ScratchCardItem::Discard() {
    if (state != ScratchCardState::Locked || !scratchData) return;
    PlayTone("button_click");
    // Retired before the hub is told, so a second press or a late ad reward fails the Locked test
    // at the top of its handler.
    Retire();
    scratchData->SetAvailable(0);
    if (GlimraSceneManager* hub = GlimraSceneManager::Find()) hub->FinishScratchCard(scratchData);
}

void ScratchCardItem::Retire() {
    SetControls(false);
    if (expireButton) expireButton->interactable = false;
    // A completed card keeps its state. OnScratchComplete has already stopped its surface, and the
    // Restore mode below could paint the cover back over the revealed cells.
    if (state == ScratchCardState::Completed) return;
    state = ScratchCardState::Retired;
    if (scratchCardManager) {
        scratchCardManager->SetMode(Engine::ScratchMode::Restore);
        scratchCardManager->raycastTarget = false;
    }
}

void ScratchCardItem::OpenExpireView() {
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (!hub || state == ScratchCardState::Retired) return;
    PlayTone("button_click");
    if (!hub->CanOpen("cardExpireViewPrefab")) return;
    // The popup gets the time as it is now and counts on by itself; later ticks of this card do
    // not reach it.
    TorviGame::ContextManager::Instance()->Push(
        std::make_shared<GlimraCardExpireViewContext>(*hub, timeLeft));
}

void ScratchCardItem::TimerTick() {
    // This method only counts: at 0 the text stops changing, timeLeft goes on below zero, and the
    // card does not retire itself.
    --timeLeft;
    if (timeLeft >= 0 && expireTimeText) expireTimeText->SetText(TorviGame::Utility::GetFormatTime(timeLeft));
}

// Undoes what OnScratchComplete and Retire leave behind on the surface and the expiry button. The
// return to the pool comes last, because from then on the object may be dealt again. A payout
// still under way is not disturbed, since it works on its own copies.
void ScratchCardItem::RemoveCard() {
    Engine::Tweens::Kill(GetTransform());
    if (scratchCardManager) {
        scratchCardManager->RestoreAll();
        scratchCardManager->ResetProgress();
        scratchCardManager->raycastTarget = true;
    }
    if (expireButton) expireButton->interactable = true;
    scratchData = nullptr;
    state = ScratchCardState::Dealt;
    TorviGame::ResourceManager::Instance()->ReturnObjectToPool(GetSceneObject());
}

// Pays in one of three ways: a target hit flies its money or coins at once, an outcome that calls
// for a popup goes through PayThroughPopup, and a losing card only stays visible for a moment. All
// three then hand the row to the hub.
Engine::Routine ScratchCardItem::OnScratchComplete() {
    // The card is spent before anything is paid: a restart never pays it twice.
    state = ScratchCardState::Completed;
    ++payouts;
    SetControls(false);
    if (expireButton) expireButton->interactable = false;
    // Kept in a local, because RemoveCard sets scratchData to null and may run during the waits
    // below.
    GlimScratchData* row = scratchData;
    row->SetAvailable(0);
    // Strokes still under way find nothing left to clear (restoring would paint the cover back).
    if (scratchCardManager) {
        scratchCardManager->RevealAll();
        scratchCardManager->raycastTarget = false;
    }
    // A copy for the same reason: a new deal into this object overwrites `outcome`. From the first
    // wait on, the coroutine reads only its locals and static helpers, not the card's members.
    const ScratchOutcome card = outcome;
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (!hub) co_return;
    if (card.hitType == RewardHitType::HitTarget) {
        if (card.dollarCard)
            co_await hub->FlyMoney(card.reward.dollars);
        else
            co_await hub->FlyCoin(card.reward.tokens);
    } else if (ScratchPayoutFor(card, false).popup) {
        co_await PayThroughPopup(card);
    } else {
        co_await Engine::Wait(kLoserPause);
    }
    // The hub is looked up again, as it may have gone during the waits.
    if (GlimraSceneManager* live = GlimraSceneManager::Find()) live->FinishScratchCard(row);
}

// Static and given the outcome by value, so it does not depend on the card while the popup is
// open. It fills the popup, waits frame by frame for the answer, then works out the payout from
// whether an ad was watched.
Engine::Routine ScratchCardItem::PayThroughPopup(ScratchOutcome card) {
    struct Answer {
        bool closed = false;
        bool watched = false;
    };
    // Shared with the popup's callback, which can then still write its answer if this routine has
    // ended first.
    auto answer = std::make_shared<Answer>();
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (hub && hub->CanOpen("winViewPrefab")) {
        auto context = std::make_shared<GlimraWinViewContext>(*hub);
        context->tokenCount = card.reward.tokens;
        context->moneyValue = card.reward.dollars;
        auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataList;
        // The context gets a raffle id only for an index inside the current list.
        if (card.hitRaffle && card.raffleIndex >= 0 && card.raffleIndex < static_cast<int>(raffles.size()))
            context->raffleId = raffles[card.raffleIndex]->id;
        context->raffleCount = card.hitRaffle ? 1 : 0;
        context->multipleAble = true;
        context->finishCallback = [answer](bool watchedAd) {
            answer->closed = true;
            answer->watched = watchedAd;
        };
        TorviGame::ContextManager::Instance()->Push(context);
        // A plain loop: a capturing lambda inside the co_await expression is released twice by
        // this compiler's coroutine code.
        while (!answer->closed) co_await Engine::NextFrame();
    }
    // Without its popup the prize is paid as it stands, with no ad offered.
    const ScratchPayout payout = ScratchPayoutFor(card, answer->watched);
    // Found again, because the popup may have been open for any length of time.
    hub = GlimraSceneManager::Find();
    // One currency is flown: tokens go first, and dollars only when there are no tokens.
    if (hub && payout.prize.tokens > 0)
        co_await hub->FlyCoin(payout.prize.tokens);
    else if (hub && payout.prize.dollars > 0)
        co_await hub->FlyMoney(payout.prize.dollars);
    // Tickets go straight into the game data, so unlike coins and money they need no hub.
    if (card.hitRaffle) AddRaffleTickets(card.raffleIndex, payout.tickets);
}

void ScratchCardItem::AddRaffleTickets(int raffleIndex, int tickets) {
    auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataList;
    // The index was chosen when the card was dealt, so it is checked against the list as it is
    // now. A miss adds nothing.
    if (raffleIndex < 0 || raffleIndex >= static_cast<int>(raffles.size())) return;
    GlimRaffleData& raffle = *raffles[raffleIndex];
    // A raffle with 3 tickets and a payout of 2 ends at 5.
    raffle.SetCount(raffle.Count() + tickets);
}
