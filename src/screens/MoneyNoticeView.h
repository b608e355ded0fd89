#pragma once
// MoneyNoticeView: explains once what coins and dollars are for: three gift-card lines ("X<coins>
// <n>$ AMAZON CARD", n the price over the cheapest price) and the cash-out line. "back" closes it;
// "notice" closes it for good (the preference key kStoreKey suppresses it from then on). Hidden while
// covered; destroys itself on exit.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/BaseContext.h"
#include "ui/BaseView.h"

class MoneyNoticeViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/MoneyNoticeView";
    MoneyNoticeViewContext() : BaseContext(TorviGame::UIType(kPath)) {}
};

class MoneyNoticeView : public TorviGame::BaseView {
public:
    static constexpr const char* STOTRE_KEY = "money_notice_key";
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    // Whether the notice is due: cash-out is on and it was never dismissed for good.
    static bool ShouldShow();
    // The gift-card line of price c[i] with the cheapest price c0.
    static std::string CardLine(int32_t coins, int32_t cheapest);

    int32_t canPaypalDollarsNum = 0;
    std::vector<int32_t> rewardsCoinArray;

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;
};
