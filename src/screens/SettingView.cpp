/*
 * Fills the settings popup and connects its rows to the sound, vibration, rating, link and sync
 * services. InitOnce finds the images, shows the current state and wires the buttons; each switch
 * changes its setting and then calls ShowSwitches, which reads the state back instead of tracking
 * it here. The sync runs from the update button through StartSync to OnSyncDone, reached by the
 * server's callback on success or by a result code on failure. syncing_ links those two paths, and
 * the result-code handler is registered only between OnEnable and OnDisable.
 */
#include "screens/SettingView.h"

#include "arcade/SceneLookup.h"
#include "arcade/SoundManager.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/Utility.h"
#include "plugins/RateManager.h"
#include "screens/HomeViewController.h"
#include "screens/RateUsPopupViewContext.h"
#include "screens/ViewButtons.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "ui/ContextManager.h"

namespace {
constexpr const char* kView = "SettingView";

Engine::Image* ImageAt(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
}
}  // namespace

void SettingView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("onImage", &SettingView::onImage);
    r.Field("offImage", &SettingView::offImage);
}

void SettingView::SetImageOnOff(bool isOn, Engine::Image* image) {
    // A missing image is skipped, so a template may leave out a switch picture.
    if (image) image->SetSprite(isOn ? onImage : offImage);
}

void SettingView::ShowSwitches() {
    // The home screen shows these switches too, so its faces are refreshed along with the popup's.
    if (HomeViewController* home = HomeViewController::Instance()) home->ShowSwitchFaces();
    SoundManager* sounds = FindInActiveScene<SoundManager>();
    // The manager reports "off" while the picture wants "on", hence the negation: IsSoundOff()
    // true gives the off sprite. With no SoundManager in the scene, sound and music show as on.
    SetImageOnOff(!(sounds && sounds->IsSoundOff()), soundImage.Get());
    SetImageOnOff(!(sounds && sounds->IsMusicOff()), musicImage.Get());
    auto* audio = TorviGame::AudioManager::Instance();
    // Vibration is stored the other way round, as an "on" flag, so it is not negated; without an
    // AudioManager it shows as off.
    SetImageOnOff(audio && audio->VibrateStatus(), vibrateOffImage.Get());
}

void SettingView::ShowUserId() {
    Engine::Transform* t = GetTransform()->Find("user/uuid");
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    // The id comes from the first profile. With an empty list the text is left alone, since
    // front() on an empty container is undefined.
    if (text && !profiles.empty()) text->SetText(profiles.front()->UserId());
}

void SettingView::InitOnce(TorviGame::BaseContext*) {
    Engine::Transform* root = GetTransform();
    soundImage = ImageAt(root, "Sound/btn");
    musicImage = ImageAt(root, "Music/btn");
    vibrateOffImage = ImageAt(root, "vibrate/btn");
    // Has to follow the three lookups above, because it draws into the images they find.
    ShowSwitches();
    if (Engine::Transform* t = root->Find("version"))
        if (auto* text = t->GetSceneObject()->GetComponent<Engine::Text>())
            text->SetText("version:" + Engine::App::Version());
    ShowUserId();

    ViewButtons::Wire(root, "back", kView, [] {
        ViewButtons::ClickSound();
        TorviGame::ContextManager::Instance()->Pop();
    });
    // Each switch drives what its row is named after.
    ViewButtons::Wire(root, "Sound/btn", kView, [this] {
        ViewButtons::ClickSound();
        // The SoundManager is looked up on each press and not kept, so no pointer to one from an
        // earlier scene can linger.
        if (SoundManager* sounds = FindInActiveScene<SoundManager>()) sounds->ToggleSound();
        ShowSwitches();
    });
    ViewButtons::Wire(root, "Music/btn", kView, [this] {
        ViewButtons::ClickSound();
        if (SoundManager* sounds = FindInActiveScene<SoundManager>()) sounds->ToggleMusic();
        ShowSwitches();
    });
    ViewButtons::Wire(root, "vibrate/btn", kView, [this] {
        ViewButtons::ClickSound();
        if (auto* audio = TorviGame::AudioManager::Instance())
            audio->SetVibrateStatus(!audio->VibrateStatus());
        ShowSwitches();
    });
    ViewButtons::Wire(root, "rate_us/btn", kView, [] {
        TorviGame::ContextManager::Instance()->Push(std::make_shared<RateUsPopupViewContext>());
    });
    ViewButtons::Wire(root, "email/btn", kView, [] { TorviGame::Utility::SendEmail(); });
    ViewButtons::Wire(root, "privacy", kView, [] { TorviGame::Utility::PrivacyPolicy(); });
    ViewButtons::Wire(root, "term_of_use", kView, [] { TorviGame::Utility::TermOfUse(); });
    updateBtn = ViewButtons::Find(root, "Servers", kView);
    if (updateBtn)
        updateBtn->onClick.AddListener([this] {
            ViewButtons::ClickSound();
            // Disabled before StartSync, because without a server StartSync reports failure at
            // once and OnSyncDone enables the button again. In the reverse order the button would
            // end up locked.
            updateBtn->SetInteractable(false);
            StartSync();
        });
}

void SettingView::StartSync() {
    TorviGame::ServerController* server = TorviGame::ServerController::Instance();
    if (!server) return OnSyncDone(false);
    syncing_ = true;
    // The callback captures a Ref, not the raw pointer, since the popup can be closed before the
    // server answers.
    Engine::Ref<SettingView> self(this);
    server->SynchroUserData([self] {
        if (self) self->OnSyncDone(true);
    });
}

// The sign-in answers with the user record; a result code while it waits is its failure (no answer,
// an HTTP error, a reply that did not read).
Engine::Result<> SettingView::OnResultCode(const Msg::ResultCode&) {
    // Result codes can arrive for other requests too; while no sync is waiting they are ignored
    // here.
    if (syncing_) OnSyncDone(false);
    return Engine::Ok();
}

void SettingView::OnSyncDone(bool succeeded) {
    syncing_ = false;
    ShowUserId();
    // Success returns with the button still disabled, which is what limits a popup to one
    // successful sync.
    if (succeeded) return;
    TorviGame::Utility::MakeToast(kSyncFailedToast);
    if (updateBtn) updateBtn->SetInteractable(true);
}

void SettingView::OnEnable() {
    RateManager* rate = RateManager::Instance();
    // Checked on every enable, so the row follows a change in whether rating is allowed when the
    // popup is enabled again.
    ViewButtons::Show(GetTransform(), "rate_us", rate && rate->AllowRate());
    if (auto* net = TorviGame::NetManager::Instance())
        net->AddHandler<Msg::ResultCode>({this, &SettingView::OnResultCode});
}

void SettingView::OnDisable() {
    // Uses the same object and method pair as the registration in OnEnable, so that the network
    // manager keeps no handler to a view that is disabled or destroyed.
    if (auto* net = TorviGame::NetManager::Instance())
        net->RemoveHandler<Msg::ResultCode>({this, &SettingView::OnResultCode});
}

void SettingView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void SettingView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

void SettingView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    // The base exit runs first, while the view still exists; a later opening therefore needs a new
    // view.
    DestroySelf();
}
