/*
 * Supplies the arcade's variant of the cash-out view by overriding what CashOutView leaves open.
 * MakeTerms gathers prices, dollar values and the threshold from the constants table, and the
 * toast reads that threshold back through CurrentTerms. PaintTabs uses the two sprites that
 * Reflect exposes as template fields.
 */
#include "hubgames/PaypalView.h"

#include "data/GameData.h"
#include "data/GlobalConstData.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"
#include "hubgames/CashOutContexts.h"

namespace {
constexpr Engine::Color kGrey = Engine::Color::FromBytes(0x9A, 0x9A, 0x9A);

// Parts missing from the template are skipped, and without a sprite the plate keeps the one it
// has; root itself must not be null.
void Paint(Engine::Transform* root, const std::string& label, bool chosen,
           const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* plate = ViewParts::ComponentAt<Engine::Image>(root, label); plate && sprite)
        plate->SetSprite(sprite);
    for (const char* part : {"/Text", "/count"})
        if (Engine::Text* text = ViewParts::TextAt(root, label + part))
            text->SetColor(chosen ? Engine::Color::White() : PaypalView::BgImageColor);
    if (Engine::Transform* icon = root->Find(label + "/icon"))
        if (auto* image = icon->GetSceneObject()->GetComponent<Engine::Image>())
            image->SetColor(chosen ? Engine::Color::White() : kGrey);
}
}  // namespace

CashOutView::Terms PaypalView::MakeTerms() const {
    Terms terms;
    const auto& constants = TorviGame::GameData::Instance()->globalConstDataList;
    // With no constants row, the prices, dollars and threshold keep the defaults of Terms.
    if (!constants.empty()) {
        const std::vector<int32_t>& prices = constants[0]->amazonCardCoin;
        // Bounded by the list as well, so a list of fewer than three prices leaves the remaining
        // entries at their defaults.
        for (int i = 0; i < 3 && i < static_cast<int>(prices.size()); ++i) terms.giftPrices[i] = prices[i];
        const int32_t cheapest = prices.empty() ? 0 : prices[0];
        // Prices of 1000, 2000 and 5000 give 1, 2 and 5 dollars. A first price of 0 or less gives
        // 0 dollars throughout rather than a division by zero.
        for (int i = 0; i < 3; ++i) terms.giftDollars[i] = cheapest > 0 ? terms.giftPrices[i] / cheapest : 0;
        terms.threshold = static_cast<float>(constants[0]->cashOutCount);
    }
    terms.from = CashOutDesk::From::Arcade;
    terms.clickTone = "ButtonClick";
    terms.hintPause = 0.5f;
    terms.thresholdGatesEverySend = true;
    return terms;
}

std::shared_ptr<TorviGame::BaseContext> PaypalView::RecordContext() const {
    return std::make_shared<CashRecordViewContext>();
}

void PaypalView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("ShowImage", &PaypalView::ShowImage);
    r.Field("HiddenImage", &PaypalView::HiddenImage);
}

void PaypalView::PaintTabs(bool cashTab) {
    // The two calls take opposite flags and sprites, so exactly one label is painted as chosen.
    Paint(GetTransform(), "wallet/label/cash", cashTab, cashTab ? ShowImage : HiddenImage);
    Paint(GetTransform(), "wallet/label/reward", !cashTab, cashTab ? HiddenImage : ShowImage);
}

std::string PaypalView::BelowThresholdToast() const {
    // The cast keeps decimals out of the text: std::to_string on a float of 100 would print
    // "100.000000".
    return "Almost there. Reach $" + std::to_string(static_cast<int>(CurrentTerms().threshold)) +
           " to cash out.";
}
