#pragma once
// GlimraRedeemView: the hub's cash-out view (see CashOutView): gift cards of 20000, 40000 and 60000
// tokens worth price / coinForOneDollar dollars each, a $100 payout from $100 on. The chosen tab's
// title and count are green, the other's grey; "wallet/bg" is mirrored on the rewards tab.
#include "hubgames/CashOutView.h"

namespace Engine {
class Reflector;
}

class GlimraRedeemView : public CashOutView {
public:
    static constexpr std::array<int32_t, 3> kGiftPrices{20000, 40000, 60000};
    static constexpr float kThreshold = 100;

    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

protected:
    Terms MakeTerms() const override;
    std::shared_ptr<TorviGame::BaseContext> RecordContext() const override;
    void PaintTabs(bool cashTab) override;
    std::string BelowThresholdToast() const override { return "Almost there. Reach $100 to cash out."; }
};
