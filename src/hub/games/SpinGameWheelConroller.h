#pragma once
// SpinGameWheelConroller: one prize wheel of the hub's spin page ("content/spin/normal" and
// "content/spin/gold"; the two differ in isGold and their art). A spin costs a free spin or a watched
// rewarded ad from the allowances the profile keeps for both wheels, refilled at hub start once the
// claim timer "spin_game_refresh" is ready. The prize is chosen first (SpinGameOutcome.h), then the
// disc turns onto it (DiscTurn.h) and the prize popup pays by the cell's type: tokens, dollars, the gold
// wheel (its prizes x3, once), or raffle tickets.
//
// The disc keeps its own accumulated angle: the cell under the pointer is read from it, never from an
// Euler angle read back from the transform, so the cell shown after the stop is the cell paid. From the
// press until the payout has finished both buttons are off and further presses are ignored. The popup's
// answer starts the fly-in at once (HubHost::FlyCoin/FlyMoney credit exactly once even when the page
// goes first); raffle tickets are added in the answer itself.
//
// Template children (under the component's object): "wheel/outer" the disc, its cells
// "inner/s<i>/Image" and "inner/s<i>/Text"; "wheel/btn" the free spin button with "free_count" and
// "ads_count"; "wheel/ads" the rewarded-ad button; "reward/count", "reward/token_obj",
// "reward/money_obj", "reward/raffle_obj" the last prize.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "hub/HubHost.h"
#include "hub/RandomSource.h"
#include "hub/SpinGameOutcome.h"
#include "hub/games/DiscTurn.h"

namespace Engine {
class Button;
class Reflector;
class SceneObject;
class Text;
class Transform;
struct Sprite;
}  // namespace Engine
namespace TorviGame {
class ClaimTimerObject;
}
class ButtonAds;
class GlimGlobalConfigData;
class Profile;

class SpinGameWheelConroller : public HubPart {
public:
    static constexpr const char* kRefreshTimer = "spin_game_refresh";
    static constexpr float kRollOverPause = 0.5f;

    static void Reflect(Engine::Reflector& r);

    // Set in the template.
    bool isGold = false;
    std::vector<std::shared_ptr<Engine::Sprite>> spriteArray;  // cell art by prize type 0..3
    int cellCount = kSpinGameCellCount;
    float speed = 360;  // degrees per second of the main turn

    // HubPart
    void Init(HubHost& hub) override;
    bool IsRolling() const override { return isRolling; }
    // Cash-out can be switched on or off while the hub is open: the cells follow it.
    void TimerTick() override;

    void OnEnable() override;
    void Update() override;

    // Chooses the prize and starts the turn (the allowance is already spent).
    void StartRoll();
    void RefreshBtnStatus();

    // State, for the page and the automation driver.
    SpinGameWheel Wheel() const { return isGold ? SpinGameWheel::Gold : SpinGameWheel::Normal; }
    bool Playable() const { return playable_; }
    // From the press until the payout has finished.
    bool Busy() const { return busy_; }
    float Angle() const { return turn_.Angle(); }
    // The disc is turning (IsRolling also covers the pause after the stop).
    bool Turning() const { return turn_.Turning(); }
    int CellUnderPointer() const;
    int HitIndex() const { return hitIndex; }
    Engine::Button* FreeButton() const { return freeBtn.Get(); }
    Engine::Button* AdsButton() const { return adsBtn.Get(); }
    // Spins made since the hub started (the driver waits on it).
    int SpinsPaid() const { return spinsPaid_; }

    bool isRolling = false;
    int hitIndex = 0;
    std::vector<int> candidateList;

private:
    void FindParts();
    void DressCells();
    // Dresses the cells again when cash-out changed since they were dressed, so a dollar cell
    // looks like what it pays.
    void FollowCashOut();
    void OnFreePress();
    void OnAdWatched();
    void BeginAction();
    Engine::Routine RollOver();
    // Pushes the prize popup; its answer pays through `pay` and sets `answered`.
    void OfferPrize(const SpinGamePayout& payout, std::shared_ptr<bool> answered);
    void PayAnswer(SpinGamePayout payout, bool watchedAd);
    void ShowReward(const SpinGamePayout& payout);
    void ApplyAngle();

    Engine::Ref<HubHost> hub_;
    Profile* profile = nullptr;
    const GlimGlobalConfigData* gcd = nullptr;
    TorviGame::ClaimTimerObject* refreshTimer = nullptr;
    EngineRandom random_;

    Engine::Ref<Engine::Transform> wheelRootTransform;
    Engine::Ref<Engine::Text> rewardText;
    Engine::Ref<Engine::SceneObject> rewardTokenIconObj, rewardMoneyIconObj, rewardRaffleIconObj;
    Engine::Ref<Engine::Button> freeBtn, adsBtn;
    Engine::Ref<ButtonAds> adsButtonAds;
    Engine::Ref<Engine::Text> freeCountText, adsCountText;

    DiscTurn turn_;
    bool playable_ = false;
    bool busy_ = false;
    bool arrived_ = false;
    bool dressedForCashOut_ = false;
    int spinsPaid_ = 0;
    int freeListener_ = 0;
    Engine::RoutineHandle flight_;
    std::shared_ptr<bool> answered_;  // the open prize popup was answered (shared with its callback)
};
