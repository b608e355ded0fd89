/*
 * Supplies the hub's variant of the cash-out view by overriding the points CashOutView leaves
 * open: the terms, the record context and the look of the tabs.
 */
#include "hubgames/GlimraRedeemView.h"

#include "data/GameData.h"
#include "data/GlimGlobalConfigData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "hub/HubHost.h"
#include "hub/ViewParts.h"
#include "hubgames/CashOutContexts.h"

namespace {
constexpr Engine::Color kSelected = Engine::Color::FromBytes(0x3C, 0xD0, 0x6A);
constexpr Engine::Color kUnselected = Engine::Color::FromBytes(0x9A, 0x9A, 0x9A);

void Paint(Engine::Transform* root, const char* label, const Engine::Color& color) {
    for (const char* part : {"/Text", "/count"})
        if (Engine::Text* text = ViewParts::TextAt(root, std::string(label) + part)) text->SetColor(color);
}
}  // namespace

CashOutView::Terms GlimraRedeemView::MakeTerms() const {
    Terms terms;
    terms.giftPrices = kGiftPrices;
    const auto& config = TorviGame::GameData::Instance()->glimGlobalConfigDataList;
    const int32_t perDollar = config.empty() ? 0 : config[0]->coinForOneDollar;
    // Integer division drops the fraction: at 2000 coins a dollar the cards are worth 10, 20 and
    // 30. A missing config row or a rate of 0 or less gives 0 for each card and avoids dividing by
    // zero.
    for (int i = 0; i < 3; ++i) terms.giftDollars[i] = perDollar > 0 ? kGiftPrices[i] / perDollar : 0;
    terms.threshold = kThreshold;
    terms.from = CashOutDesk::From::Hub;
    terms.clickTone = "button_click";
    terms.hintPause = 1;
    return terms;
}

std::shared_ptr<TorviGame::BaseContext> GlimraRedeemView::RecordContext() const {
    HubHost* hub = HubHost::Find();
    if (hub) return std::make_shared<GlimraRedeemRecordViewContext>(*hub);
    return std::make_shared<CashRecordViewContext>();
}

void GlimraRedeemView::PaintTabs(bool cashTab) {
    Paint(GetTransform(), "wallet/label/cash", cashTab ? kSelected : kUnselected);
    Paint(GetTransform(), "wallet/label/reward", cashTab ? kUnselected : kSelected);
    if (Engine::Transform* bg = GetTransform()->Find("wallet/bg")) {
        glm::vec3 scale = bg->LocalScale();
        // The sign is set from the absolute value, not flipped, so painting the same tab twice
        // changes nothing: a width scale of 1.5 becomes -1.5 on the rewards tab and stays so.
        scale.x = cashTab ? std::abs(scale.x) : -std::abs(scale.x);
        bg->SetLocalScale(scale);
    }
}
