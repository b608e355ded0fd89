/*
 * Runs the shop popup: it previews the selected skin, picks the action button to offer and writes
 * unlocks, coins and the current skin straight into the game data. A press on a cell, a turn to
 * the page holding the selected skin and the end of a random unlock all lead to OnKnifeSelect,
 * which stores the selection that the buy and ad handlers act on later and leaves the button's
 * final look to ShowBuyBtn. One selection frame and one check mark serve the whole shop and move
 * by reparenting. InitOnce has to come first, because it finds the parts and wires the carousel.
 */
#include "screens/ShopView.h"

#include <string>

#include "arcade/PlayerController.h"
#include "arcade/SceneLookup.h"
#include "data/BallData.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/Utility.h"
#include "plugins/ButtonAds.h"
#include "screens/ShopCell.h"
#include "screens/ShopViewItem.h"
#include "screens/ViewButtons.h"
#include "ui/ContextManager.h"
#include "ui/LoopScrollViewGroup.h"

using ShopSkins::ShopCellType;

namespace {
constexpr const char* kView = "ShopView";
constexpr float kBeamTurnSeconds = 12.0f;
constexpr float kBeamPulseSeconds = 1.2f;

void PlayTone(const char* name) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(name);
}

// The first profile is the player's. It is null while the list is empty, so callers have to check
// it.
Profile* PlayerProfile() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles.front().get();
}

void Show(Engine::Transform* root, const char* path, bool shown) {
    ViewButtons::Show(root, path, shown);
}

// A null root or a missing child is skipped, so callers can pass an unresolved button without
// testing it.
void SetText(Engine::Transform* root, const char* path, const std::string& text) {
    Engine::Transform* t = root ? root->Find(path) : nullptr;
    if (auto* label = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr) label->SetText(text);
}
}  // namespace

void ShopView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("greenBtn", &ShopView::greenBtn);
    r.Field("bullBtn", &ShopView::bullBtn);
    r.Field("grayBtn", &ShopView::grayBtn);
}

ShopView* ShopView::Instance() {
    return FindInActiveScene<ShopView>();
}

Engine::Transform* ShopView::Find(const char* path) const {
    return GetTransform()->Find(path);
}

void ShopView::InitOnce(TorviGame::BaseContext*) {
    selectFrame = Find("bg/knife_panel/panel/select_frame");
    duiHao = Find("bg/knife_panel/panel/duihao");
    buyBtn = Find("bg/Buy_Button");
    btnAdsTrans = Find("bg/Buy_ButtonAds");
    if (Engine::Transform* t = Find("bg/top/beams/knife"))
        knifeImage = t->GetSceneObject()->GetComponent<Engine::Image>();
    if (Engine::Transform* t = Find("bg/knife_panel/panel/scroll"))
        scrollView = t->GetSceneObject()->GetComponent<TorviGame::LoopScrollViewGroup>();
    if (btnAdsTrans) btnAds = btnAdsTrans->GetSceneObject()->GetComponent<ButtonAds>();
    if (Engine::Transform* t = Find("bg/Btn_random"))
        randomAds = t->GetSceneObject()->GetComponent<ButtonAds>();

    ViewButtons::Wire(GetTransform(), "bg/back", kView, [] {
        TorviGame::ContextManager::Instance()->Pop();
        PlayTone("button_click");
    });
    ViewButtons::Wire(GetTransform(), "bg/Buy_Button", kView, [this] { BuyButtonClick(); });
    if (btnAds) btnAds->Init([this] { LookAds(); });
    if (randomAds) randomAds->Init([this] { RandomUnlockKnife(); });
    StartBeams();

    // The back button and the beams are set up before this point, so a template without a carousel
    // only loses its pages.
    if (!scrollView) {
        Engine::Log::Error("[ShopView] the template has no carousel at bg/knife_panel/panel/scroll");
        return;
    }
    // The page event is set before Init so that a page reported during Init is not lost. WireItems
    // follows Init because it walks the items the carousel holds.
    scrollView->currentGroupIndexEvent = [this](int32_t page) { OnPageChange(page); };
    scrollView->Init(kPages, 0);
    WireItems();
    // The current skin is selected before OnPageChange(0), which needs currentSelectIndex to place
    // or hide the frame. With skin 20 current, 20 / 16 gives page 1, so the frame is hidden while
    // page 0 shows.
    const std::string current = std::to_string(ShopSkins::CurrentIndex());
    for (ShopCell* cell : AllCells())
        if (std::to_string(cell->index) == current) {
            OnKnifeSelect(cell->index, cell);
            break;
        }
    OnPageChange(0);
}

void ShopView::WireItems() {
    for (auto& ref : scrollView->ItemList()) {
        auto* item = dynamic_cast<ShopViewItem*>(ref.Get());
        if (!item) continue;
        // The index is read from the cell at the moment of the press, so a page refilled with
        // other skins reports the new one without being wired again.
        item->onCellPress = [this](ShopCell& cell) { OnKnifeSelect(cell.index, &cell); };
    }
}

// A cell keeps the index of its last fill, so cells of inactive items are left out to avoid
// matching a skin that is not on display. Entries for cells the template lacks are null and are
// dropped too.
std::vector<ShopCell*> ShopView::AllCells() const {
    std::vector<ShopCell*> cells;
    if (!scrollView) return cells;
    for (auto& ref : scrollView->ItemList())
        if (auto* item = dynamic_cast<ShopViewItem*>(ref.Get()); item && item->GetSceneObject()->ActiveSelf())
            for (auto& cell : item->Cells())
                if (cell) cells.push_back(cell.Get());
    return cells;
}

int ShopView::CurrentPage() const {
    return scrollView ? scrollView->CurrentGroupIndex() : 0;
}

// The cell of the shown page that holds skin `index` (the carousel also keeps its neighbours).
ShopCell* ShopView::CellOfSkin(int index) const {
    // More than one kept item may hold the skin, so a match on the shown page wins at once;
    // otherwise the last match found is used, or null when there is none. The cells are direct
    // children of their page, which is why Parent() leads to the page item.
    ShopCell* any = nullptr;
    for (ShopCell* cell : AllCells()) {
        if (cell->index != index) continue;
        if (auto* item = dynamic_cast<ShopViewItem*>(cell->GetTransform()
                                                         ->Parent()
                                                         ->GetSceneObject()
                                                         ->GetComponent<TorviGame::LoopScrollViewItem>());
            item && item->Id() == CurrentPage())
            return cell;
        any = cell;
    }
    return any;
}

// As a child of the cell, the marker scrolls along with it. The reparenting keeps local values, so
// the position is then zeroed to drop the offset from the previous parent.
void ShopView::PlaceOn(Engine::Transform* marker, Engine::Transform* cell) {
    if (!marker || !cell) return;
    marker->SetParent(cell, Engine::Transform::Keep::Local);
    marker->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// An index outside the table leaves the earlier selection untouched. The cell may be null: data,
// preview and buttons still change, and the frame and check mark stay where they were. Selecting
// an unlocked skin also stores its id in the profile, so no further press is needed to make it
// current.
void ShopView::OnKnifeSelect(int index, ShopCell* cell) {
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    if (index < 0 || index >= int(balls.size())) return;
    currentSelectIndex = index;
    if (cell) PlaceOn(selectFrame.Get(), cell->GetTransform());
    if (cell && selectFrame) selectFrame->GetSceneObject()->SetActive(true);  // hidden on other pages
    selectBallData = balls[index].get();
    if (knifeImage) knifeImage->SetSprite(ShopSkins::SpriteOf(*selectBallData));
    const bool unlocked = selectBallData->Unlock() != 0;
    const auto type = ShopCellType(selectBallData->unlockType);
    // Ownership is tested before the type, because unlockType stays the same once a skin is freed;
    // an owned ads skin must land here and not offer the ad again.
    if (unlocked) {
        PlayTone("shop_select");
        SetBeamColor(kBeamOwnedColor);
        if (Profile* profile = PlayerProfile()) profile->SetBallId(selectBallData->id);
        Show(buyBtn.Get(), "Boss", false);
        Show(buyBtn.Get(), "Coin", false);
        if (cell) {
            PlaceOn(duiHao.Get(), cell->GetTransform());
            if (duiHao) duiHao->GetSceneObject()->SetActive(true);
        }
    } else if (type == ShopCellType::ads) {
        if (buyBtn) buyBtn->GetSceneObject()->SetActive(false);
        if (btnAdsTrans) {
            btnAdsTrans->GetSceneObject()->SetActive(true);
            SetButtonImage(btnAdsTrans.Get(), ButtonImageType::greenBtn);
            Show(btnAdsTrans.Get(), "Owned", false);
            Show(btnAdsTrans.Get(), "ads", true);
        }
        SetBeamColor(kBeamLockedColor);
    } else {
        if (buyBtn) buyBtn->GetSceneObject()->SetActive(true);
        if (btnAdsTrans) btnAdsTrans->GetSceneObject()->SetActive(false);
        SetBeamColor(kBeamLockedColor);
        if (type == ShopCellType::boss) {
            Show(buyBtn.Get(), "Boss", true);
            SetText(buyBtn.Get(), "Boss/Level", "Level " + selectBallData->unlockTarget);
            Show(buyBtn.Get(), "Coin", false);
        } else {
            Show(buyBtn.Get(), "Boss", false);
            Show(buyBtn.Get(), "Coin", true);
            SetText(buyBtn.Get(), "Coin/Text", std::to_string(selectBallData->ballPrice));
        }
    }
    // Comes last because it reads selectBallData and settles what the branches above leave open,
    // such as the green or gray image and whether the button reacts.
    ShowBuyBtn(type, unlocked);
}

void ShopView::SetButtonImage(Engine::Transform* button, ButtonImageType type) {
    Engine::Transform* t = button ? button->Find("Image") : nullptr;
    auto* image = t ? t->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    // The blueBtn type uses the sprite held in bullBtn; every type other than green and blue falls
    // to gray.
    image->SetSprite(type == ButtonImageType::greenBtn  ? greenBtn
                     : type == ButtonImageType::blueBtn ? bullBtn
                                                        : grayBtn);
}

void ShopView::ShowBuyBtn(ShopCellType type, bool unlocked) {
    shopCellType = type;
    auto* button = buyBtn ? buyBtn->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
    if (unlocked) {
        // Selecting a locked ads skin hides this button, so an owned skin has to bring it back and
        // put the ad button away.
        if (buyBtn) buyBtn->GetSceneObject()->SetActive(true);
        if (btnAdsTrans) btnAdsTrans->GetSceneObject()->SetActive(false);
        Show(buyBtn.Get(), "Owned", true);
        for (const char* path : {"ads", "Boss", "Coin"}) Show(buyBtn.Get(), path, false);
        SetButtonImage(buyBtn.Get(), ButtonImageType::blueBtn);
        if (button) button->SetInteractable(true);
        return;
    }
    if (type == ShopCellType::ads) {
        Show(buyBtn.Get(), "Owned", false);
        Show(buyBtn.Get(), "ads", true);
        SetButtonImage(buyBtn.Get(), ButtonImageType::greenBtn);
        if (button) button->SetInteractable(true);
        return;
    }
    Show(buyBtn.Get(), "Owned", false);
    Show(buyBtn.Get(), "ads", false);
    Profile* profile = PlayerProfile();
    // Coins and stage must both suffice: for a price of 100 and stage 5, a player with 120 coins
    // at stage 3 gets the gray, inactive button. A target that does not parse counts as stage 0,
    // so then the coins decide for a player at stage 0 or above.
    const bool affordable = profile && selectBallData && profile->Coin() >= selectBallData->ballPrice &&
                            profile->Stage() >= ShopSkins::UnlockStage(*selectBallData);
    SetButtonImage(buyBtn.Get(), affordable ? ButtonImageType::greenBtn : ButtonImageType::grayBtn);
    Show(buyBtn.Get(), "Coin/Unlock_green", affordable);
    Show(buyBtn.Get(), "Coin/Unlock_gray", !affordable);
    if (button) button->SetInteractable(affordable);
}

// One button has two jobs: a locked coin skin is bought, and an owned skin is made current. A
// purchase returns before SetBallId, so buying alone does not change the current skin. The price
// is compared again here, which keeps the coins from going negative whatever state the button is
// in: 150 coins less a price of 100 leave 50.
void ShopView::BuyButtonClick() {
    if (!selectBallData) return;
    Profile* profile = PlayerProfile();
    if (!profile) return;
    if (selectBallData->Unlock() == 0) {
        if (selectBallData->unlockType != int32_t(ShopCellType::coin) ||
            profile->Coin() < selectBallData->ballPrice)
            return;
        selectBallData->SetUnlock(1);
        profile->SetCoin(profile->Coin() - selectBallData->ballPrice);
        if (ShopCell* cell = CellOfSkin(currentSelectIndex)) cell->Unlock();
        ShowBuyBtn(ShopCellType::coin, true);
        return;
    }
    profile->SetBallId(selectBallData->id);
    if (ShopCell* cell = CellOfSkin(currentSelectIndex)) {
        PlaceOn(duiHao.Get(), cell->GetTransform());
        if (duiHao) duiHao->GetSceneObject()->SetActive(true);
    }
}

void ShopView::LookAds() {
    // The ad's callback acts on whatever is selected when it arrives, so this test keeps it from
    // freeing a coin or stage skin.
    if (!selectBallData || selectBallData->unlockType != int32_t(ShopCellType::ads) ||
        selectBallData->Unlock() != 0)
        return;
    selectBallData->SetUnlock(1);
    if (ShopCell* cell = CellOfSkin(currentSelectIndex)) cell->Unlock();
    // Passing false for a skin that was just unlocked keeps ShowBuyBtn out of its owned branch,
    // which would hide the ad button. The steps below need that button visible, as they turn it
    // into the owned display, and they must follow this call.
    ShowBuyBtn(ShopCellType::ads, false);
    if (buyBtn) buyBtn->GetSceneObject()->SetActive(false);
    if (btnAdsTrans) {
        Show(btnAdsTrans.Get(), "Owned", true);
        Show(btnAdsTrans.Get(), "ads", false);
        SetButtonImage(btnAdsTrans.Get(), ButtonImageType::blueBtn);
    }
}

void ShopView::OnPageChange(int index) {
    // The check mark may sit on a cell of another page, so it is hidden first and shown again only
    // if this page holds the current skin.
    if (duiHao) duiHao->GetSceneObject()->SetActive(false);
    BallData* current = ShopSkins::Current();
    for (int page = 0; page < kPages; ++page) {
        const std::string path = "bg/knife_panel/flag/" + std::to_string(page);
        Engine::Transform* t = Find(path.c_str());
        if (auto* image = t ? t->GetSceneObject()->GetComponent<Engine::Image>() : nullptr)
            image->SetColor(page == index ? kPageSelectColor : kPageUnSelectColor);
    }
    const auto currentSprite = current ? ShopSkins::SpriteOf(*current) : nullptr;
    // The conditional yields a temporary list that lives for the whole loop, empty when there is
    // no carousel.
    for (auto& ref :
         scrollView ? scrollView->ItemList() : std::vector<Engine::Ref<TorviGame::LoopScrollViewItem>>{}) {
        auto* item = dynamic_cast<ShopViewItem*>(ref.Get());
        if (!item || item->Id() != index) continue;
        for (auto& cellRef : item->Cells()) {
            ShopCell* cell = cellRef.Get();
            if (!cell) continue;
            // Pictures are compared by pointer, so both must be the same shared sprite. The null
            // test matters: without it, a current skin lacking a picture would match every cell
            // that lacks one.
            if (currentSprite && cell->KnifeSprite() == currentSprite) {
                PlaceOn(duiHao.Get(), cell->GetTransform());
                if (duiHao) duiHao->GetSceneObject()->SetActive(true);
            }
            // This is a full selection, not just a move of the frame: it refreshes preview and
            // buttons from the data, and for an owned skin it plays the tone and stores the id
            // again.
            if (cell->index == currentSelectIndex) {
                isOnChangePage = true;
                OnKnifeSelect(cell->index, cell);
            }
        }
    }
    // Without the selected skin on this page the frame would sit on a page out of sight.
    if (selectFrame && currentSelectIndex / ShopViewItem::kCellsPerPage != index)
        selectFrame->GetSceneObject()->SetActive(false);
    else if (selectFrame)
        selectFrame->GetSceneObject()->SetActive(true);
}

void ShopView::SetBeamColor(const Engine::Color& color) {
    // The colour is remembered even when the rays are missing, so BeamColor still tells the state.
    beamColor_ = color;
    Engine::Transform* rays = Find("bg/top/beams/rays");
    if (!rays) return;
    for (Engine::Transform* child : rays->Children())
        if (auto* image = child->GetSceneObject()->GetComponent<Engine::Image>()) image->SetColor(color);
}

// The beams turn slowly and breathe; their colour says whether the preview is owned.
void ShopView::StartBeams() {
    Engine::Transform* rays = Find("bg/top/beams/rays");
    if (!rays) return;
    Engine::Ref<Engine::Transform> target(rays);
    // One turn takes 12 seconds, or 30 degrees a second. Since -360 and 0 look the same and the
    // pace is linear, the loop restarts without a visible jump. The Ref is tested at each step, so
    // a rays object that is gone is not touched.
    Engine::Tweens::Float(0.0f, -360.0f, kBeamTurnSeconds,
                          [target](float angle) {
                              if (target) target->SetLocalEulerAngles({0.0f, 0.0f, angle});
                          })
        ->SetLoops(-1)
        ->SetEase(Engine::Ease::Linear)
        ->SetLink(GetSceneObject());
    // Yoyo plays the pulse back from 1.1 to 0.85, so a whole breath lasts 2.4 seconds.
    Engine::Tweens::Float(0.85f, 1.1f, kBeamPulseSeconds,
                          [target](float scale) {
                              if (target) target->SetLocalScale({scale, scale, 1.0f});
                          })
        ->SetLoops(-1, Engine::LoopType::Yoyo)
        ->SetEase(Engine::Ease::InOutSine)
        ->SetLink(GetSceneObject());
    SetBeamColor(beamColor_);
}

void ShopView::SetControlsEnabled(bool enabled) {
    if (scrollView) scrollView->SetEnabled(enabled);
    for (const char* path : {"bg/back", "bg/Buy_Button", "bg/Buy_ButtonAds", "bg/Btn_random"})
        if (Engine::Transform* t = Find(path))
            if (auto* button = t->GetSceneObject()->GetComponent<Engine::Button>())
                button->SetInteractable(enabled);
    // The loop above makes the buy button react regardless of price, so ShowBuyBtn has to run
    // afterwards to make it inactive again for a skin the player cannot afford.
    if (enabled && selectBallData)
        ShowBuyBtn(ShopCellType(selectBallData->unlockType), selectBallData->Unlock() != 0);
}

void ShopView::RandomUnlockKnife() {
    if (RandomRunning()) return;
    // From here on each way out has to switch the controls back on: the toast branch does it
    // below, the routine at its end.
    SetControlsEnabled(false);
    const int page = CurrentPage();
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    std::vector<int> candidates;
    for (int i = 0; i < ShopViewItem::kCellsPerPage; ++i) {
        // Page 1 covers skins 16 to 31. The size test lets the last page be only partly filled,
        // and a locked skin of whatever type is a candidate.
        const int skin = page * ShopViewItem::kCellsPerPage + i;
        if (skin < int(balls.size()) && balls[skin]->Unlock() == 0) candidates.push_back(skin);
    }
    if (candidates.empty()) {
        TorviGame::Utility::MakeToast(kAllOwnedToast);
        SetControlsEnabled(true);
        return;
    }
    randomRoutine_ = StartRoutine(RandomUnlock(std::move(candidates)));
}

// The list is taken by value because the routine outlives the call that starts it; it must not be
// empty. The frame only hops during the beeps, ten times 0.3 seconds, and neither the selection
// nor the data changes until the last pick is unlocked.
Engine::Routine ShopView::RandomUnlock(std::vector<int> candidates) {
    int picked = candidates.front();
    for (int beep = 0; beep < kRandomBeeps; ++beep) {
        picked = candidates[Engine::Random::Range(0, int(candidates.size()))];
        if (ShopCell* cell = CellOfSkin(picked)) {
            PlaceOn(selectFrame.Get(), cell->GetTransform());
            if (selectFrame) selectFrame->GetSceneObject()->SetActive(true);
        }
        PlayTone("shop_beep");
        co_await Engine::Wait(kBeepSeconds);
    }
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    balls[picked]->SetUnlock(1);
    ShopCell* cell = CellOfSkin(picked);
    if (cell) cell->Unlock();
    PlayTone("shop_unlock");
    co_await Engine::Wait(kBeepSeconds);
    // The skin is already unlocked here, so this selection takes the owned branch and makes it
    // current. It precedes SetControlsEnabled, which sets the button from selectBallData.
    OnKnifeSelect(picked, CellOfSkin(picked));
    SetControlsEnabled(true);
}

// Pausing only hides the view, so selection and page items are still there when OnResume shows it.
void ShopView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void ShopView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

void ShopView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    // A skin chosen in the shop reaches the ball here, if the scene has one. DestroySelf stays
    // last because the steps before it still use the view.
    if (PlayerController* ball = PlayerController::Instance()) ball->SetBallImage();
    if (scrollView) scrollView->ClearAllItem();
    DestroySelf();
}
