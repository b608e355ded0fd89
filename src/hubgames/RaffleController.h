#pragma once
// RaffleController: the raffle page ("content/raffle"): one RaffleItem per raffle record with a claim
// timer (a record whose timer the table lacks is skipped with a log line), copied from the template
// object `raffleItemPrefab` into "mask/content", `itemSpacing` apart downwards from the template's own
// position, which is the first row's place in "mask/content". It holds the one current winner
// of all raffles: asked of the service ("0001") while signed in, else made up locally ("PLAYER_n",
// n from 0 to 7); a winner without a name or picture reads as empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/Result.h"
#include "hub/HubHost.h"
#include "service/Msg.h"

namespace Engine {
class Reflector;
class SceneObject;
class Sprite;
}  // namespace Engine
class RaffleItem;

class RaffleController : public HubPart {
public:
    static constexpr int kLocalWinnerCount = 8;
    static constexpr const char* kRulesTextKey = "1007";

    static void Reflect(Engine::Reflector& r);

    void Init(HubHost& hub) override;
    void TimerTick() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void LoadWinner();
    Engine::Result<> OnRaffleWinnerBack(const Msg::WinnerData& data);

    HubHost* Hub() const { return hub.Get(); }
    const std::string& WinnerId() const { return winnerId; }
    const std::shared_ptr<Engine::Sprite>& WinnerSprite() const { return winnerSprite; }
    const std::string& WinnerName() const { return winnerName; }
    const std::string& WinnerAvatar() const { return raffleWinnerAvatar; }
    const std::vector<Engine::Ref<RaffleItem>>& Items() const { return itemList; }

    Engine::Ref<Engine::SceneObject> raffleItemPrefab;
    float itemSpacing = 330;

private:
    void LoadAvatar();
    void Register(bool on);

    Engine::Ref<HubHost> hub;
    std::vector<Engine::Ref<RaffleItem>> itemList;
    std::string winnerId;
    std::string raffleWinnerAvatar;
    std::shared_ptr<Engine::Sprite> winnerSprite;
    std::string winnerName;
    bool initialised = false;
    bool registered = false;
};
