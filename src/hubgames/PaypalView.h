#pragma once
// PaypalView: the arcade's cash-out view (see CashOutView): gift cards priced by the first three
// amazonCardCoin entries, worth price / the first entry dollars, and a payout of cashOutCount dollars,
// which every card asks for first (GlobalConstData row 0). The chosen tab label wears ShowImage, the
// other HiddenImage with its title and count painted BgImageColor and its icon grey.
//
// Template fields: "ShowImage", "HiddenImage" (sprites).
#include "hubgames/CashOutView.h"

namespace Engine {
class Reflector;
class Sprite;
}  // namespace Engine

class PaypalView : public CashOutView {
public:
    static constexpr Engine::Color BgImageColor = Engine::Color::FromBytes(0x00, 0x84, 0xE5);

    static void Reflect(Engine::Reflector& r);

    std::shared_ptr<Engine::Sprite> ShowImage, HiddenImage;

protected:
    Terms MakeTerms() const override;
    std::shared_ptr<TorviGame::BaseContext> RecordContext() const override;
    void PaintTabs(bool cashTab) override;
    std::string BelowThresholdToast() const override;

private:
    int32_t canPaypalDollarsNum = 0;
};
