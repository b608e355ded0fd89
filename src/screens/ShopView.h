#pragma once
// ShopView: the knife shop popup. Three pages of 16 skins on the paged carousel; a skin is bought for
// coins, freed by reaching its stage or unlocked after a completed rewarded ad. Touching an unlocked
// skin makes it current at once; the ball puts it on when the shop closes. A random unlock (after a
// completed rewarded ad on "bg/Btn_random") beeps across the locked skins of the page ten times and
// frees the last one it lands on.
//
// Template children: "bg/top/beams" (light beams, "bg/top/beams/rays/beam*", tinted and turned by
// tweens) with the preview "bg/top/beams/knife"; "bg/knife_panel/title"; the page markers
// "bg/knife_panel/flag/0".."2"; "bg/knife_panel/panel" with the carousel "scroll", the selection
// frame "select_frame" and the check mark "duihao"; the action button "bg/Buy_Button" (children
// "Image", "ads", "Owned", "Coin" with "Text", "Unlock_green", "Unlock_gray", "Boss" with "Level");
// the ad button "bg/Buy_ButtonAds"; "bg/back"; "bg/Btn_random".
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "screens/ShopSkins.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class Image;
class Reflector;
struct Sprite;
class Transform;
}  // namespace Engine
namespace TorviGame {
class LoopScrollViewGroup;
}
class BallData;
class ButtonAds;
class ShopCell;
class ShopViewItem;

class ShopView : public TorviGame::BaseView {
public:
    enum class ButtonImageType { greenBtn = 0, blueBtn = 1, grayBtn = 2 };
    static constexpr int kPages = 3;
    static constexpr int kRandomBeeps = 10;
    static constexpr float kBeepSeconds = 0.3f;
    static constexpr const char* kAllOwnedToast = "You have all knifes!";
    static constexpr Engine::Color kPageSelectColor{0.46f, 0.73f, 0.85f, 1.0f};
    static constexpr Engine::Color kPageUnSelectColor{0.46f, 0.73f, 0.85f, 0.3f};
    static constexpr Engine::Color kBeamOwnedColor{0.55f, 0.98f, 0.94f, 0.75f};
    static constexpr Engine::Color kBeamLockedColor{0.55f, 0.98f, 0.94f, 0.25f};

    static void Reflect(Engine::Reflector& r);
    // The open shop of the active scene, or nullptr.
    static ShopView* Instance();

    void OnKnifeSelect(int index, ShopCell* cell);
    void BuyButtonClick();
    void LookAds();
    void RandomUnlockKnife();
    void OnPageChange(int index);

    int CurrentSelectIndex() const { return currentSelectIndex; }
    int CurrentPage() const;
    bool RandomRunning() const { return randomRoutine_.IsRunning(); }
    // Every cell of the page items the carousel keeps, page by page.
    std::vector<ShopCell*> AllCells() const;
    Engine::Color BeamColor() const { return beamColor_; }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    std::shared_ptr<Engine::Sprite> greenBtn, bullBtn, grayBtn;
    int currentSelectIndex = -1;
    ShopSkins::ShopCellType shopCellType = ShopSkins::ShopCellType::coin;
    bool isOnChangePage = false;

private:
    Engine::Transform* Find(const char* path) const;
    void ShowBuyBtn(ShopSkins::ShopCellType type, bool unlocked);
    void SetButtonImage(Engine::Transform* button, ButtonImageType type);
    void SetBeamColor(const Engine::Color& color);
    void StartBeams();
    void PlaceOn(Engine::Transform* marker, Engine::Transform* cell);
    void SetControlsEnabled(bool enabled);
    ShopCell* CellOfSkin(int index) const;
    void WireItems();
    Engine::Routine RandomUnlock(std::vector<int> candidates);

    Engine::Ref<TorviGame::LoopScrollViewGroup> scrollView;
    Engine::Ref<Engine::Transform> selectFrame, duiHao, buyBtn, btnAdsTrans;
    Engine::Ref<Engine::Image> knifeImage;
    Engine::Ref<ButtonAds> btnAds, randomAds;
    BallData* selectBallData = nullptr;
    Engine::Color beamColor_ = kBeamOwnedColor;
    Engine::RoutineHandle randomRoutine_;
};
