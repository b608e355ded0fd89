#pragma once
// GlimraBuyRaffleView: buying tickets of one raffle with tokens. "buy_panel/count/add" and "miner"
// choose how many (add refuses, showing "buy_panel/notice", a count the balance does not cover);
// the tokens are taken when the view closes, for the count chosen then, checked once more against the
// balance (never below zero). "buy_panel/more_tickets" opens the free-ticket game, "back" closes.
#include <cstdint>

#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}
class GlimRaffleData;

class GlimraBuyRaffleView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    void AddClick();
    void MinerClick();
    int32_t ChooseCount() const { return chooseCount; }

private:
    void ShowCount(bool notice);

    GlimRaffleData* raffleData = nullptr;
    int32_t chooseCount = 0;
};
