/*
 * Fills in and wires a popup that explains the coin and dollar goals. Callers ask ShouldShow
 * before opening it; InitOnce then reads the prices and the cash-out count from the game data,
 * writes the labels and connects the two buttons. Both buttons close through the context manager,
 * and only "notice" also writes the preference that ShouldShow looks for.
 */
#include "screens/MoneyNoticeView.h"

#include "arcade/LevelRewards.h"
#include "data/GameData.h"
#include "data/GlobalConstData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ContextManager.h"

namespace {
// A missing child or one without a Text is passed over, so the other labels still get their text.
void SetTextAt(Engine::Transform* root, const std::string& path, const std::string& text) {
    if (Engine::Transform* found = root->Find(path))
        if (auto* label = found->GetSceneObject()->GetComponent<Engine::Text>()) label->SetText(text);
}
void OnClick(Engine::Transform* root, const char* path, std::function<void()> action) {
    Engine::Transform* found = root->Find(path);
    if (auto* button = found ? found->GetSceneObject()->GetComponent<Engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(action));
}
}  // namespace

bool MoneyNoticeView::ShouldShow() {
    return HaveCashOut() && !Engine::Prefs::HasKey(STOTRE_KEY);
}

// The division drops the remainder: with a cheapest price of 500, a price of 2500 gives 5 and 1250
// gives 2. A cheapest price of zero or less gives 0 instead of dividing.
std::string MoneyNoticeView::CardLine(int32_t coins, int32_t cheapest) {
    const int32_t dollars = cheapest > 0 ? coins / cheapest : 0;
    return "X" + std::to_string(coins) + "  " + std::to_string(dollars) + "$ AMAZON CARD";
}

void MoneyNoticeView::InitOnce(TorviGame::BaseContext*) {
    auto& constants = TorviGame::GameData::Instance()->globalConstDataList;
    // With no constants loaded the defaults stay: a cash-out count of 0 and no prices, so the card
    // labels keep their template text.
    if (!constants.empty()) {
        canPaypalDollarsNum = constants[0]->cashOutCount;
        rewardsCoinArray = constants[0]->amazonCardCoin;
    }
    Engine::Transform* root = GetTransform();
    // Handles at most three prices, under children "coin1" to "coin3". The first price serves as
    // the cheapest, so the list must start with it.
    for (size_t i = 0; i < 3 && i < rewardsCoinArray.size(); ++i)
        SetTextAt(root, "coin" + std::to_string(i + 1) + "/Text",
                  CardLine(rewardsCoinArray[i], rewardsCoinArray[0]));
    SetTextAt(root, "money1/Text",
              "X" + std::to_string(canPaypalDollarsNum) + "  REACH  CASH OUT LIMITATION");
    OnClick(root, "back", [] { TorviGame::ContextManager::Instance()->Pop(); });
    OnClick(root, "notice", [] {
        // ShouldShow tests only whether the key exists, so the stored 0 is enough. If storing
        // fails, a warning is logged and the popup still closes, but it can come up again.
        if (auto stored = Engine::Prefs::SetInt(STOTRE_KEY, 0); !stored)
            Engine::Log::Warning("the money notice could not be switched off for good: " + stored.error);
        TorviGame::ContextManager::Instance()->Pop();
    });
}

void MoneyNoticeView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

void MoneyNoticeView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}

void MoneyNoticeView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
