#pragma once
// ScratchCardItem: one scratch card of the hub's pile, a 3 x 3 grid of symbols under a cover that the
// player scratches away (the engine's ScratchSurface, child "ScratchCard", whose cover is the card's
// art). Three equal symbols win. What the card holds is decided when it is dealt (ScratchOutcome.h)
// and paid once the surface reports that 0.7 of the cover is gone.
//
// Children: "icon" (card art), "goal/icon", "goal/win_text", "goal/token_obj", "goal/money_obj",
// "card/cell_0/Image" .. "card/cell_8/Image", "expire/time", "expire" (button: the expiry popup),
// "cover" (lock cover) with "cover/unlock" (rewarded-ad button) and "cover/discard".
// Template field: "raffleSprite" (the raffle-ticket symbol).
//
// States: dealt (under the card on top) -> active: scratchable, or locked behind its cover until an
// ad unlocks it -> completed (revealed, paying) -> retired (flying away, no control acts) -> back in
// the pool. A discarded card is retired at once.
//
// Lifetime: pooled (framework/ResourceManager.h); Init runs once per object, UpdateItem once per
// card dealt into it. The hub owns the pile; a card reaches the hub through GlimraSceneManager::Find.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/PoolObject.h"
#include "hub/ScratchOutcome.h"

namespace Engine {
class Button;
class Image;
class ScratchSurface;
struct Sprite;
class Text;
class Transform;
}  // namespace Engine
class ButtonAds;
class GlimScratchData;

enum class ScratchCardState { Dealt, Locked, Scratchable, Completed, Retired };

class ScratchCardItem : public TorviGame::PoolObject {
public:
    std::shared_ptr<Engine::Sprite> raffleSprite;

    static void Reflect(Engine::Reflector& r);

    void Init() override;
    // Deals `row` into this card with `timeLeft` seconds until it expires.
    void UpdateItem(GlimScratchData& row, int timeLeft);
    // Makes this the active card: scratchable when unlocked, else its cover's buttons work.
    void MakeCardScratchAble();
    // The hub's second: the expiry countdown.
    void TimerTick();
    // Restores the cover, re-arms the surface and goes back to the pool.
    void RemoveCard();
    // No control of the card acts any more (it is flying away).
    void Retire();

    ScratchCardState State() const { return state; }
    GlimScratchData* Row() const { return scratchData; }
    const ScratchOutcome& Outcome() const { return outcome; }
    int TimeLeft() const { return timeLeft; }
    Engine::ScratchSurface* Surface() const { return scratchCardManager.Get(); }
    bool CoverShown() const;
    // Completions paid by this object since it was made (each card dealt pays at most once).
    int Payouts() const { return payouts; }

private:
    void FindChildren();
    void WireButtons();
    void ShowCells();
    void SetControls(bool interactable);
    void Discard();
    void Unlocked();
    void OpenExpireView();
    Engine::Routine OnScratchComplete();
    static Engine::Routine PayThroughPopup(ScratchOutcome card);
    static void AddRaffleTickets(int raffleIndex, int tickets);

    Engine::Ref<Engine::Button> expireButton;
    Engine::Ref<Engine::Image> targetImage, iconImage;
    Engine::Ref<Engine::Text> winText, expireTimeText;
    Engine::Ref<Engine::Transform> tokenObj, moneyObj, coverObj;
    Engine::Ref<ButtonAds> unlockCardBtn;
    Engine::Ref<Engine::Button> unlockButton, discardBtn;
    Engine::Ref<Engine::ScratchSurface> scratchCardManager;
    std::vector<Engine::Ref<Engine::Image>> cellImageList;

    GlimScratchData* scratchData = nullptr;
    ScratchOutcome outcome;
    ScratchCardState state = ScratchCardState::Dealt;
    int timeLeft = 0;
    int payouts = 0;
    bool found = false;
};
