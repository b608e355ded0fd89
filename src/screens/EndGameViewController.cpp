/*
 * Fills and animates the result view after a level and turns presses into a scene load. OnDisable
 * parks the texts and buttons off to the sides and OnShow slides them in from there, so the two
 * work as a pair around a showing. Update and BackClick both load the level scene; they differ in
 * the flag they set on ViewManager, isHome cleared for going straight on or isBack set for the way
 * home. The home view reads both flags when it wakes in the loaded scene.
 */
#include "screens/EndGameViewController.h"

#include "arcade/IngameManager.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "screens/ViewManager.h"

namespace {
const Engine::Color kGreen{0.30f, 0.85f, 0.35f, 1};
const Engine::Color kRed{0.95f, 0.25f, 0.25f, 1};

void SetX(Engine::RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}
// The slide starts from the current position and keeps y: a text parked at x = -700 reaches 0 in
// half a second.
void SlideX(Engine::RectTransform* rect, float x) {
    if (rect) ViewManager::MoveRect(rect, rect->AnchoredPosition(), {x, rect->AnchoredPosition().y}, 0.5f);
}
Engine::RectTransform* RectOf(const Engine::Ref<Engine::Text>& text) {
    return text ? text->GetRectTransform() : nullptr;
}
}  // namespace

void EndGameViewController::Reflect(Engine::Reflector& r) {
    r.Field("levelResultTxt", &EndGameViewController::levelResultTxt);
    r.Field("nextLevelTxt", &EndGameViewController::nextLevelTxt);
    r.Field("tapToNextLevelTextTrans", &EndGameViewController::tapToNextLevelTextTrans);
    r.Field("tapToReplayTextTrans", &EndGameViewController::tapToReplayTextTrans);
    r.Field("homeButtonViewTrans", &EndGameViewController::homeButtonViewTrans);
    r.Field("nativeShareButtonViewTrans", &EndGameViewController::nativeShareButtonViewTrans);
}

void EndGameViewController::Awake() {
    Engine::Transform* back = GetTransform()->Find("Back");
    if (auto* button = back ? back->GetSceneObject()->GetComponent<Engine::Button>() : nullptr)
        button->onClick.AddListener([this] { BackClick(); });
    if (nativeShareButtonViewTrans)
        if (auto* share = nativeShareButtonViewTrans->GetSceneObject()->GetComponent<Engine::Button>())
            share->onClick.AddListener([this] { NativeShareBtn(); });
}

void EndGameViewController::OnShow() {
    shown_ = true;
    IngameManager* level = IngameManager::Instance();
    // Without a level manager the result counts as failed.
    const bool completed = level && level->GetIngameState() == IngameState::Ingame_CompletedLevel;
    if (levelResultTxt) {
        levelResultTxt->SetText(completed ? "LEVEL COMPLETED !" : "LEVEL FAILED !");
        levelResultTxt->color = completed ? kGreen : kRed;
    }
    Engine::RectTransform* shownHint = completed ? tapToNextLevelTextTrans.Get() : tapToReplayTextTrans.Get();
    Engine::RectTransform* hiddenHint =
        completed ? tapToReplayTextTrans.Get() : tapToNextLevelTextTrans.Get();
    if (hiddenHint) hiddenHint->GetSceneObject()->SetActive(false);
    if (shownHint) {
        shownHint->GetSceneObject()->SetActive(true);
        // The hint grows from nothing to full size in 0.75 s, whatever scale OnEnable or OnDisable
        // left it at.
        ViewManager::ScaleRect(shownHint, 0, 1, 0.75f);
    }
    SlideX(RectOf(levelResultTxt), 0);
    SlideX(RectOf(nextLevelTxt), 0);
    // 30 and -30 mirror each other, as do the parked -150 and 150 in OnDisable.
    SlideX(homeButtonViewTrans.Get(), 30);
    SlideX(nativeShareButtonViewTrans.Get(), -30);
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    // Stage 8 shows Back, since 8 % 4 is 0; stage 6 hides it, and so does stage 0, which is also
    // the value without a profile.
    const int s = profiles.empty() ? 0 : profiles.front()->Stage();
    if (Engine::Transform* back = GetTransform()->Find("Back"))
        back->GetSceneObject()->SetActive(s != 0 && s % 4 == 0);
}

void EndGameViewController::OnEnable() {
    if (tapToNextLevelTextTrans) tapToNextLevelTextTrans->SetLocalScale({1, 1, 1});
}

void EndGameViewController::OnDisable() {
    shown_ = false;
    SetX(RectOf(levelResultTxt), -700);
    SetX(RectOf(nextLevelTxt), 700);
    for (Engine::RectTransform* hint : {tapToNextLevelTextTrans.Get(), tapToReplayTextTrans.Get()})
        if (hint) hint->SetLocalScale({0, 0, 1});
    SetX(homeButtonViewTrans.Get(), -150);
    SetX(nativeShareButtonViewTrans.Get(), 150);
}

// A press that lands on no UI element goes on to the next level.
void EndGameViewController::Update() {
    if (!shown_ || !Engine::Input::PointerDown()) return;
    // A press on a button ends here and is left to its click handler, so Back does not also start
    // the next level.
    if (Engine::EventSystem::RaycastAt(Engine::Input::PointerPosition())) return;
    ViewManager* views = ViewManager::Instance();
    // While a load is pending further presses are dropped, so they do not ask for a second one.
    if (!views || views->LoadPending()) return;
    views->PlayClickButtonSound();
    views->LoadScene(ViewManager::kLevelScene, 0.3f);
    views->isHome = false;
}

void EndGameViewController::NativeShareBtn() {
    if (ViewManager* views = ViewManager::Instance()) views->PlayClickButtonSound();
}

void EndGameViewController::BackClick() {
    ViewManager* views = ViewManager::Instance();
    if (!views || views->LoadPending()) return;
    views->PlayClickButtonSound();
    views->LoadScene(ViewManager::kLevelScene, 0.3f);
    views->isBack = true;
}
