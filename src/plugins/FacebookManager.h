#pragma once
// FacebookManager: social login (a component on the framework host, over the login service of
// engine/sdk/SocialLogin.h). It logs the player in, reads the name, id and picture address of the
// profile into the player's record and downloads the picture, and shares the game's store page.
//   Login reports "first login" (true) once per installation, for the first login that succeeded;
//   a cancelled or failed login reports false and leaves the first one to come.
//   A profile answer without a field keeps the record's old value of it.
//   While the login sheet covers the game its time scale is 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
struct Sprite;
class SocialLogin;
}  // namespace Engine

class FacebookManager : public Engine::Component {
public:
    static constexpr const char* kFirstLoginKey = "fb_first_login";

    // The component on the framework host, added on first use.
    static FacebookManager* Instance();

    void Awake() override;

    bool IsLoggedIn() const;
    const std::string& ProfilePicUrl() const { return profilePicUrl; }
    const std::shared_ptr<Engine::Sprite>& ProfileSprite() const { return profileSprite; }
    void Login(std::function<void(bool firstLogin)> firstLoginCallback);
    void LogOut();
    void Share(std::function<void()> callback);
    void Init();
    // Applies a profile answer (JSON text) to the player's record; false when it does not read.
    bool ApplyProfile(const std::string& json);

    std::vector<std::string> readPermisson{"public_profile"};
    std::string getUserProfileUrl = "me?fields=id,name,picture.height(512)";
    std::string profilePicUrl;
    std::shared_ptr<Engine::Sprite> profileSprite;
    bool userLogout = false;

private:
    Engine::SocialLogin& Sdk() const;
    void WhenInitialized(std::function<void()> then);
    void ReadProfile();
    void OnGameShown(bool shown);

    float scaleBeforeSheet_ = 1.0f;
};
