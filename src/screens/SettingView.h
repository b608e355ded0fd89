#pragma once
// SettingView: the settings popup. Its switches show and flip the player's stored preferences: sound
// ("Sound/btn"), music ("Music/btn") and vibration ("vibrate/btn"). It also shows the app version and
// the player id, offers the support and legal links, the rate-us row (only while rating is allowed)
// and the update button, which syncs with the game service once per opening; a failed sync says so
// and can be tried again.
#include "engine/core/Ref.h"
#include "engine/io/Result.h"
#include "service/Msg.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class Image;
class Reflector;
struct Sprite;
}  // namespace Engine

class SettingView : public TorviGame::BaseView {
public:
    static constexpr const char* kSyncFailedToast = "Update failed. Please try again.";

    static void Reflect(Engine::Reflector& r);

    // Puts the on sprite on `image` when `isOn`, else the off sprite.
    void SetImageOnOff(bool isOn, Engine::Image* image);
    // The update button's sync finished: the id is shown again; a failure re-enables the button.
    void OnSyncDone(bool succeeded);

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    std::shared_ptr<Engine::Sprite> onImage, offImage;
    Engine::Ref<Engine::Image> soundImage, musicImage, vibrateOffImage;
    Engine::Ref<Engine::Button> updateBtn;

private:
    void StartSync();
    Engine::Result<> OnResultCode(const Msg::ResultCode& code);
    void ShowSwitches();
    void ShowUserId();

    bool syncing_ = false;
};
