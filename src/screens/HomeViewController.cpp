/*
 * Drives the home screen laid over the level: it slides the items in, reacts to the buttons and
 * moves the level between idling and play. Awake wires the buttons and, when ViewManager says the
 * scene was loaded for a return, starts ReturnHome. OnEnable runs OnShow, and OnDisable puts the
 * sliding items back where the next OnShow expects them. Play runs through StartPlay, whose last
 * step switches the view off. SetLevelIsHome writes the isHome flag to the level and to
 * ViewManager together.
 */
#include "screens/HomeViewController.h"

#include "arcade/IngameManager.h"
#include "arcade/SceneLookup.h"
#include "arcade/SoundManager.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "plugins/AttributionHandler.h"
#include "plugins/PluginManager.h"
#include "screens/QuitDialog.h"
#include "screens/SettingViewContext.h"
#include "screens/ShopViewContext.h"
#include "screens/ViewButtons.h"
#include "screens/ViewManager.h"
#include "ui/BaseContext.h"
#include "ui/ContextManager.h"

namespace {
// The order here is the order in which FoldOut lets the buttons start.
constexpr const char* kSettingFoldOut[] = {"SettingBtn/Sound", "SettingBtn/Music", "SettingBtn/RateApp"};
constexpr const char* kShareFoldOut[] = {"ServicesBtn/NativeShare", "ServicesBtn/FacebookShare",
                                         "ServicesBtn/TwitterShare"};
// The cash-out view (its component is registered by the hub games).
constexpr const char* kCashOutViewPath = "View/PaypalView";

void SetShown(Engine::Transform* t, bool shown) {
    if (t) t->GetSceneObject()->SetActive(shown);
}
}  // namespace

void HomeViewController::Reflect(Engine::Reflector& r) {
    r.Field("shopIconTargetPos", &HomeViewController::shopIconTargetPos);
    r.Field("glimraIconTargetPos", &HomeViewController::glimraIconTargetPos);
    r.Field("bottomIconTargetPos", &HomeViewController::bottomIconTargetPos);
    r.Field("shopIconTargetReturnPos", &HomeViewController::shopIconTargetReturnPos);
    r.Field("glimraIconTargetReturnPos", &HomeViewController::glimraIconTargetReturnPos);
    r.Field("bottomIconTargetReturnPos", &HomeViewController::bottomIconTargetReturnPos);
}

// Also while it is switched off (after play), so that the return home and the driver find it.
HomeViewController* HomeViewController::Instance() {
    Engine::Scene* scene = Engine::Scenes::Active();
    if (!scene) return nullptr;
    for (auto& root : scene->Roots())
        if (auto* home = root->GetComponentInChildren<HomeViewController>(true)) return home;
    return nullptr;
}

// The path runs from this view, and a missing child gives nullptr, which the callers test so that
// a template without that item still works.
Engine::RectTransform* HomeViewController::Rect(const char* path) const {
    Engine::Transform* t = GetTransform()->Find(path);
    return t ? t->GetSceneObject()->GetRectTransform() : nullptr;
}

void HomeViewController::Wire(const char* path, void (HomeViewController::*handler)()) {
    ViewButtons::Wire(GetTransform(), path, "HomeView", [this, handler] { (this->*handler)(); });
}

void HomeViewController::Awake() {
    if (auto* t = GetTransform()->Find("TapToPlay"))
        tapToPlayText = t->GetSceneObject()->GetComponent<Engine::Text>();
    if (auto* t = GetTransform()->Find("CurrentLevel"))
        currentLevelTxt = t->GetSceneObject()->GetComponent<Engine::Text>();
    Wire("Btn_play", &HomeViewController::PlayBtn);
    Wire("ShopBtn", &HomeViewController::ShopClick);
    Wire("GlimraGameBtn", &HomeViewController::SpinClick);
    Wire("bottom/Settings", &HomeViewController::OnSettingClick);
    Wire("bottom/Paypal", &HomeViewController::OnPaypalClick);
    Wire("SettingBtn", &HomeViewController::SettingBtn);
    Wire("ServicesBtn", &HomeViewController::ServicesBtn);
    Wire("SettingBtn/Sound", &HomeViewController::ToggleSound);
    Wire("SettingBtn/Music", &HomeViewController::ToggleMusic);
    Wire("ServicesBtn/NativeShare", &HomeViewController::NativeShareBtn);
    // A level started from the end view is live at once; the home view then only clears the screen.
    ViewManager* views = ViewManager::Instance();
    SetLevelIsHome(!views || views->isHome);
    QuitDialog::HookRateOffer();
    // The scene was reloaded to return home (the end view's Back, a declined revive): the level idles
    // under the home view again once the return has run.
    if (views && views->isBack) BackOnClick();
}

void HomeViewController::OnEnable() {
    OnShow();
}

void HomeViewController::OnDisable() {
    // With an empty handle the next OnShow starts a fresh pulse.
    pulse_ = {};
    starting_ = 0;                 // switching the view off ends its routines, a second start-play among them
    ShowHubProgress(false, 0.0f);  // a fetch cut short by play goes on in the loader, unseen
    PutItemsOffScreen();
}

bool HomeViewController::Shown() const {
    return GetSceneObject()->ActiveInHierarchy();
}

// Either side may be missing and is then skipped; ViewManager's copy is the one the next Awake
// starts from.
void HomeViewController::SetLevelIsHome(bool home) {
    if (IngameManager* level = IngameManager::Instance()) level->isHome = home;
    if (ViewManager* views = ViewManager::Instance()) views->isHome = home;
}

void HomeViewController::OnShow() {
    // The slides start from the side positions PutItemsOffScreen set, so after a switch-off the
    // items come in again from there: GameName from -700, CurrentLevel from -600.
    for (const char* path : {"GameName", "CurrentLevel", "SettingBtn", "ServicesBtn"})
        if (auto* rect = Rect(path)) Engine::Tweens::AnchorPosX(rect, 0.0f, kSlideSeconds);
    if (auto* rect = Rect("TapToPlay")) {
        rect->SetLocalScale({0.0f, 0.0f, 1.0f});
        Engine::Tweens::Scale(rect, glm::vec3(1.0f), kSlideSeconds);
    }
    // 1 stands for folded in and -1 for folded out; 1 matches the closed positions
    // PutItemsOffScreen gives the fold-out buttons.
    settingButtonTurn = servicesButtonTurn = 1;
    ShowSwitchFaces();
    const bool cashOut = AttributionHandler::Instance()->HaveCashOut();
    SetShown(GetTransform()->Find("bottom/Paypal"), cashOut);
    SetShown(GetTransform()->Find("GlimraGameBtn"), cashOut);  // the hub pays dollars: cash-out installs only
    ShowLevel();
    // OnShow is public and may run again while the view is up; the test keeps a second pulse from
    // writing the same alpha.
    if (!pulse_.IsRunning()) pulse_ = StartRoutine(HintPulse());
}

void HomeViewController::PutItemsOffScreen() {
    auto placeX = [this](const char* path, float x) {
        if (auto* rect = Rect(path)) {
            // A slide still running would go on overwriting the position set next.
            Engine::Tweens::Kill(rect);
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }
    };
    placeX("GameName", -700);
    placeX("CurrentLevel", -600);
    placeX("SettingBtn", kSettingsClosedX);
    placeX("ServicesBtn", kServicesClosedX);
    for (const char* path : kSettingFoldOut) placeX(path, kSettingsClosedX);
    for (const char* path : kShareFoldOut) placeX(path, kServicesClosedX);
    if (auto* rect = Rect("TapToPlay")) rect->SetLocalScale({0.0f, 0.0f, 1.0f});
}

// The level sets itself up in its own start, which may come after this view's first show.
void HomeViewController::ShowLevel() {
    IngameManager* level = IngameManager::Instance();
    // Update calls this every frame; the stored number keeps the text from being rebuilt until the
    // level changes. It starts at -1, so a first level of 1 differs and is written.
    if (!currentLevelTxt || !level || level->CurrentLevel() == shownLevel_) return;
    shownLevel_ = level->CurrentLevel();
    currentLevelTxt->SetText("LEVEL " + std::to_string(shownLevel_));
}

void HomeViewController::Update() {
    ShowLevel();
}

void HomeViewController::ShowSwitchFaces() {
    SoundManager* sounds = FindInActiveScene<SoundManager>();
    const bool soundOff = sounds && sounds->IsSoundOff(), musicOff = sounds && sounds->IsMusicOff();
    SetShown(GetTransform()->Find("SettingBtn/Sound/on"), !soundOff);
    SetShown(GetTransform()->Find("SettingBtn/Sound/off"), soundOff);
    SetShown(GetTransform()->Find("SettingBtn/Music/on"), !musicOff);
    SetShown(GetTransform()->Find("SettingBtn/Music/off"), musicOff);
}

void HomeViewController::ClickSound() {
    ViewButtons::ClickSound();
}

// The alpha of the hint goes up and down linearly, one step per frame, while the view lives.
Engine::Routine HomeViewController::HintPulse() {
    float from = kPulseLow, to = kPulseHigh;
    for (;;) {
        // t restarts at 0 after each swap, so one way takes 0.3 s: at 0.15 s the alpha is 0.25 +
        // 0.5 * 0.5 = 0.5, on the way up as on the way down.
        for (float t = 0; t < kPulseHalfSeconds; t += Engine::Time::DeltaTime()) {
            if (tapToPlayText) {
                Engine::Color c = tapToPlayText->GetColor();
                c.a = from + (to - from) * (t / kPulseHalfSeconds);
                tapToPlayText->SetColor(c);
            }
            co_await Engine::NextFrame();
        }
        std::swap(from, to);
    }
}

void HomeViewController::PlayBtn() {
    ClickSound();
    StartRoutine(StartPlay());
}

Engine::Routine HomeViewController::StartPlay() {
    // A count and not a flag, since every tap on play starts its own routine: after two taps it is
    // 2, the first routine to finish makes it 1, and the switch-off then sets it to 0 in
    // OnDisable.
    ++starting_;
    if (auto* rect = Rect("ShopBtn")) Engine::Tweens::AnchorPos(rect, shopIconTargetPos, kSlideSeconds);
    if (auto* rect = Rect("GlimraGameBtn"))
        Engine::Tweens::AnchorPos(rect, glimraIconTargetPos, kSlideSeconds);
    if (auto* rect = Rect("bottom")) Engine::Tweens::AnchorPos(rect, bottomIconTargetPos, kSlideSeconds);
    SetShown(GetTransform()->Find("TapToPlay"), false);
    co_await Engine::NextFrame();
    co_await Engine::Wait(kSlideSeconds);
    --starting_;
    SetLevelIsHome(false);
    // Cleared here, or the next load of the scene would take this run for a return home and call
    // BackOnClick in Awake.
    if (ViewManager* views = ViewManager::Instance()) views->isBack = false;
    // This comes last, because switching the view off ends its routines, this one among them.
    GetSceneObject()->SetActive(false);
}

void HomeViewController::BackOnClick() {
    ClickSound();
    // The view may be off after play; it is switched on before the routine that runs on it starts.
    GetSceneObject()->SetActive(true);
    StartRoutine(ReturnHome());
}

Engine::Routine HomeViewController::ReturnHome() {
    if (auto* rect = Rect("ShopBtn")) Engine::Tweens::AnchorPos(rect, shopIconTargetReturnPos, kSlideSeconds);
    if (auto* rect = Rect("GlimraGameBtn"))
        Engine::Tweens::AnchorPos(rect, glimraIconTargetReturnPos, kSlideSeconds);
    if (auto* rect = Rect("bottom"))
        Engine::Tweens::AnchorPos(rect, bottomIconTargetReturnPos, kSlideSeconds);
    SetShown(GetTransform()->Find("TapToPlay"), true);
    co_await Engine::NextFrame();
    co_await Engine::Wait(kSlideSeconds);
    SetLevelIsHome(true);
}

void HomeViewController::ShopClick() {
    ClickSound();
    TorviGame::ContextManager::Instance()->Push(std::make_shared<ShopViewContext>());
}

void HomeViewController::SpinClick() {
    ClickSound();
    if (!hubEntry_.IsRunning()) hubEntry_ = StartRoutine(EnterHub());
}

// Runs one tap on the hub button from address to scene. Both kinds of failure, a missing address
// or loader and a load that fails, end in RefuseHub, and the progress display is off again before
// any exit that follows its showing.
Engine::Routine HomeViewController::EnterHub() {
    Engine::Result<Engine::BundleAddress> address = Engine::HubBundleAddress();
    auto* bundles = Engine::World::Find<Engine::BundleLoader>();
    if (!address || !bundles) {
        RefuseHub(address ? "the content bundle loader is not running" : address.error);
        co_return;
    }
    // Asked before Load, because the load itself fills the cache and could make a first tap look
    // like a cached one.
    const bool cached = bundles->IsCached(address->version);
    std::shared_ptr<Engine::BundleLoad> load =
        bundles->Load(*address, Engine::BundleDownloadTimeoutSeconds());
    if (!cached) {
        ShowHubProgress(true, 0.0f);
        // Polling is needed only for the display; a cached bundle skips it and waits in the
        // co_await below.
        while (!load->IsDone()) {
            ShowHubProgress(true, load->Progress());
            co_await Engine::NextFrame();
        }
    }
    co_await *load;
    ShowHubProgress(false, 0.0f);
    if (!load->Outcome()) {
        RefuseHub(load->Outcome().error);
        co_return;
    }
    if (!cached) co_return;  // the first tap only brings the bundle into the cache
    // HomeManager shows the banner again when the level scene next starts.
    PluginManager::Instance()->HideBanner();
    if (ViewManager* views = ViewManager::Instance()) views->LoadScene(kHubScene, kHubSceneDelay);
}

// The fill is written even when hiding, so the bar stands at 0 the next time it is shown.
void HomeViewController::ShowHubProgress(bool shown, float fill) {
    SetShown(GetTransform()->Find("GlimraGameBtn/progress"), shown);
    if (Engine::Transform* bar = GetTransform()->Find("GlimraGameBtn/progress/fill"))
        if (auto* image = bar->GetSceneObject()->GetComponent<Engine::Image>()) image->SetFillAmount(fill);
}

void HomeViewController::RefuseHub(const std::string& reason) {
    Engine::Log::Error("the hub cannot be opened: " + reason);
    TorviGame::Utility::MakeToast(kHubFetchFailedToast);
}

void HomeViewController::OnSettingClick() {
    ClickSound();
    TorviGame::ContextManager::Instance()->Push(std::make_shared<SettingViewContext>());
}

void HomeViewController::OnPaypalClick() {
    ClickSound();
    TorviGame::ContextManager::Instance()->Push(
        std::make_shared<TorviGame::BaseContext>(TorviGame::UIType(kCashOutViewPath)));
}

// Moves the buttons to x one after another. With three buttons the delays are 0, 0.08 and 0.16 s,
// so the last one arrives after 0.66 s; a missing button adds no delay.
void HomeViewController::FoldOut(const std::vector<Engine::RectTransform*>& buttons, float x) {
    float delay = 0;
    for (Engine::RectTransform* rect : buttons) {
        if (!rect) continue;
        // A second tap can come during the slide; the old tween is ended so that the two do not
        // pull the button different ways.
        Engine::Tweens::Kill(rect);
        Engine::Tweens::AnchorPosX(rect, x, kSlideSeconds)->SetDelay(delay);
        delay += kFoldOutStagger;
    }
}

void HomeViewController::SettingBtn() {
    ClickSound();
    settingButtonTurn = -settingButtonTurn;
    std::vector<Engine::RectTransform*> buttons;
    for (const char* path : kSettingFoldOut) buttons.push_back(Rect(path));
    // The first tap turns 1 into -1 and brings the buttons to x = 0; the next one sends them back
    // to -150.
    FoldOut(buttons, settingButtonTurn == -1 ? 0.0f : kSettingsClosedX);
}

void HomeViewController::ServicesBtn() {
    ClickSound();
    servicesButtonTurn = -servicesButtonTurn;
    std::vector<Engine::RectTransform*> buttons;
    for (const char* path : kShareFoldOut) buttons.push_back(Rect(path));
    // Works like SettingBtn but with its own turn, so both groups can be open at once; these
    // buttons close to +150.
    FoldOut(buttons, servicesButtonTurn == -1 ? 0.0f : kServicesClosedX);
}

void HomeViewController::ToggleSound() {
    ClickSound();
    if (SoundManager* sounds = FindInActiveScene<SoundManager>()) sounds->ToggleSound();
    // The faces are read back from the manager rather than flipped, so they stay right even when
    // there is none to toggle.
    ShowSwitchFaces();
}

void HomeViewController::ToggleMusic() {
    ClickSound();
    if (SoundManager* sounds = FindInActiveScene<SoundManager>()) sounds->ToggleMusic();
    ShowSwitchFaces();
}

void HomeViewController::NativeShareBtn() {
    ClickSound();
}
