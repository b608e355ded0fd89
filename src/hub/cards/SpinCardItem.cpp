/*
 * Fills a carousel page from one entry of the hub's offer and opens that entry's reels on a press.
 * UpdateItem keeps the entry in `lssd` and OnCardClick reads it, so the art, the prize and the
 * opened game belong to the same row. A page without an entry ignores presses.
 */
#include "hub/cards/SpinCardItem.h"

#include "data/GlimHomeSpinData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "hub/games/GlimraHomeSpinViewContext.h"
#include "hub/scene/GlimraSceneManager.h"
#include "screens/MoneyText.h"
#include "ui/ContextManager.h"

namespace {
std::shared_ptr<Engine::Sprite> SpriteOf(const TorviGame::SpriteCollection::SpriteMap* dictionary,
                                         const std::string& name) {
    if (!dictionary) return nullptr;
    auto at = dictionary->find(name);
    return at == dictionary->end() ? nullptr : at->second;
}
}  // namespace

void SpinCardItem::Init() {
    FindParts();
}

void SpinCardItem::FindParts() {
    // UpdateItem calls this too; the flag keeps the click listener from being added twice, which
    // would handle one press twice.
    if (found) return;
    found = true;
    Engine::Transform* root = GetTransform();
    iconImage = GetSceneObject()->GetComponent<Engine::Image>();
    if (auto* t = root->Find("goal/icon")) targetImage = t->GetSceneObject()->GetComponent<Engine::Image>();
    if (auto* t = root->Find("goal/win_text")) winText = t->GetSceneObject()->GetComponent<Engine::Text>();
    tokenObj = root->Find("goal/token_obj");
    moneyObj = root->Find("goal/money_obj");
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>())
        button->onClick.AddListener([self = Engine::Ref<SpinCardItem>(this)] {
            if (self) self->OnCardClick();
        });
    else
        Engine::Log::Warning("[SpinCardItem] the card has no Button; it cannot open the reels");
}

void SpinCardItem::UpdateItem(int32_t index) {
    LoopScrollViewItem::UpdateItem(index);
    FindParts();
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (!hub) return;
    const auto& offer = hub->ChoosenSpinDataList();
    if (index < 0 || index >= static_cast<int32_t>(offer.size())) {
        // The page may have shown another entry before; clearing the row keeps a press from
        // opening that old card.
        lssd = nullptr;
        return;
    }
    lssd = offer[index];
    if (iconImage) iconImage->SetSprite(SpriteOf(hub->SpriteDictionary("icon"), lssd->imageId));
    if (targetImage) {
        targetImage->SetSprite(
            SpriteOf(hub->SpriteDictionary("symbol"), lssd->imageId + "_" + std::to_string(lssd->targetId)));
        targetImage->SetNativeSize();
    }
    // Dollars need both a row with a nonzero hitType and a hub with cash-out. With hitType 1,
    // token 300 and no cash-out, the page shows "WIN 300".
    const bool dollars = lssd->hitType != 0 && hub->HaveCashOut();
    if (tokenObj) tokenObj->GetSceneObject()->SetActive(!dollars);
    if (moneyObj) moneyObj->GetSceneObject()->SetActive(dollars);
    // The same number the card's reels show once opened.
    if (winText)
        winText->SetText("WIN " + (dollars ? DollarText(lssd->dollar) : std::to_string(lssd->token)));
}

void SpinCardItem::OnCardClick() {
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (!hub || !lssd) return;
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone("button_click");
    if (!hub->CanOpen("wheelGameViewPrefab")) return;
    // Only the id is passed on; the view looks the row up again in GameData.
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraHomeSpinViewContext>(*hub, lssd->id));
}
