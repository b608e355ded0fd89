#pragma once
// GlimraLottoController: the lotto page ("content/lotto"). It holds the current draw (the profile's
// lotto fields), judges the tickets when a newer draw arrives, counts down to the next draw with the
// hub's tick and opens the picker, the tickets view and the help.
//
// Each time the page is shown it asks for a new draw when the held one is a day old: the service's
// ("0000") while signed in, else a local draw dated one day back. A draw is taken only when its
// numbers are six in range and it is not older than the held one; otherwise it is refused with a log
// line and the held draw stays. A winning ticket pays row 0's token prize through the prize popup
// and the hub's fly-in (without the popup's template the fly-in starts at once).
//
// Children: "numbers/my" (+"/Text"), "numbers/time", "ads" (+"/Text", a ButtonAds), "btn",
// "ball/board/token_obj", "ball/board/money_obj", "ball/board/reward", "ball/board/time".
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/io/Result.h"
#include "engine/routine/Routine.h"
#include "hub/HubHost.h"
#include "hubgames/LottoRules.h"
#include "service/Msg.h"

namespace Engine {
class Button;
class Reflector;
class Text;
}  // namespace Engine

class GlimraLottoController : public HubPart {
public:
    static constexpr const char* kHelpNotShowKey = "key_lotto_help_not_show";
    // The local draw's numbers and jackpot, used while not signed in.
    static constexpr const char* kLocalDrawNumbers = "23,32,21,55,30,18";
    static constexpr int32_t kLocalRewardType = 1;
    static constexpr int32_t kLocalRewardCount = 10000;

    static void Reflect(Engine::Reflector&) {}
    static std::string GetFormatTime(int64_t seconds) { return LottoRules::GetFormatTime(seconds); }

    void Init(HubHost& hub) override;
    void TimerTick() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshUI();
    void AddNumber();
    Engine::Result<> OnLottoDataBack(const Msg::LottoData& data);
    void LottoReward();

    // For the driver and tests.
    int PendingCount() const { return pendingCount; }
    int32_t RewardLeftSeconds() const { return rewardLeftSeconds; }
    bool AdButtonInteractable() const;
    const std::string& LastRefusal() const { return lastRefusal; }
    int PrizesPaid() const { return prizesPaid; }

private:
    void OnPageShown();
    Engine::Routine ShowWhenStillShown();
    void AskForDraw();
    void PayPrize(int32_t tokens);

    Engine::Ref<HubHost> hub;
    Engine::Ref<Engine::Text> yourNumberCountText;
    Engine::Ref<Engine::Text> addNumberBtnText;
    Engine::Ref<Engine::Text> winNumberTimeText;
    Engine::Ref<Engine::Text> rewardCountText;
    Engine::Ref<Engine::Text> rewardTimeText;
    Engine::Ref<Engine::Button> freeBtnAddNumber;
    Engine::Ref<Engine::Button> adsBtnAddNumber;
    int32_t rewardLeftSeconds = 0;
    int pendingCount = 0;
    int prizesPaid = 0;
    bool initialised = false;
    bool handlerRegistered = false;
    std::string lastRefusal;
    LottoRules::HitMatrix testHitMatrix{};
};
