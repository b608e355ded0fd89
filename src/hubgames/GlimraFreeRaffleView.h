#pragma once
// GlimraFreeRaffleView: the lucky-light game. Eight cells under "box/frame" (each with a light "top"
// and a "Text" "x<n>") hold the ticket counts 2 to 9 in shuffled order; each completed ad on
// "box/spin_btn" rolls the light 24 to 31 steps onwards and adds the count it stops on. The tickets
// won are added to the raffle once, when the view closes ("box/close").
#include <array>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}
class GlimRaffleData;

class GlimraFreeRaffleView : public TorviGame::BaseView {
public:
    static constexpr int kCells = 8;
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext*) override {}
    void OnResume(TorviGame::BaseContext*) override {}

    // What a completed ad on the spin button starts.
    void StartRoll();
    bool Rolling() const { return rolling; }
    int32_t RewardCount() const { return rewardCount; }
    int LightIndex() const { return lightIndex; }
    const std::vector<int32_t>& ItemCounts() const { return itemCountList; }

private:
    Engine::Routine Roll();
    void Light(int cell, bool on);

    GlimRaffleData* raffleData = nullptr;
    std::vector<int32_t> itemCountList;
    int32_t rewardCount = 0;
    int lightIndex = 0;
    bool rolling = false;
};
