#pragma once
// SocialLogin: the desktop stand-in for the phone's social-login service, a component on the object
// that owns the game's login facade.
//   login    LogIn draws an Allow / Cancel sheet over the game (it swallows taps); Allow starts a
//            session, Cancel leaves none. The session is kept in the preference store, so it outlives
//            the process, until LogOut.
//   profile  GraphGet answers on the next frame with the scripted profile of "sdk.social.profile"
//            (fields "id", "name", "pictureUrl"; absent ones are absent from the answer, the picture
//            as {"picture":{"data":{"url":...}}}), or with the error "sdk.social.error" when that is
//            not empty, or with an error when no session exists.
//   share    Share records the link and reports back on the next frame.
// The visibility callback given to Init hears when the sheet covers the game and when it goes.
// Tests and the driver answer the sheet and change the scripted answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

struct SocialLoginResult {
    bool loggedIn = false;
    bool cancelled = false;
};

struct SocialGraphResult {
    std::string json;  // the answer as JSON text; empty on an error
    std::string error;
    bool cancelled = false;
};

struct SocialShare {
    std::string url, title, description;
};

class SocialLogin : public Component {
public:
    // The preference key of the kept session.
    static constexpr const char* kSessionKey = "sdk_social_session";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return initialized_; }
    // Ready on the next frame; then `done` runs.
    void Init(std::function<void()> done, std::function<void(bool gameShown)> visibility);
    void ActivateApp() { ++activations_; }
    bool IsLoggedIn() const;
    void LogIn(const std::vector<std::string>& permissions, std::function<void(SocialLoginResult)> done);
    void LogOut();
    void GraphGet(const std::string& query, std::function<void(SocialGraphResult)> done);
    void Share(SocialShare share, std::function<void()> done);

    // --- steering and reading (tests, driver) ---
    bool SheetOpen() const { return bool(sheet_); }
    SceneObject* Sheet() const { return sheet_.Get(); }
    // The player's answer to the sheet; false when no sheet is open.
    bool Answer(bool allow);
    const std::vector<SocialShare>& Shares() const { return shares_; }
    const std::vector<std::string>& Queries() const { return queries_; }
    int Activations() const { return activations_; }
    std::string profileJson;  // the scripted answer of GraphGet
    std::string graphError;

private:
    void Later(std::function<void()> step) { later_.push_back(std::move(step)); }

    bool initialized_ = false;
    std::function<void(bool)> visibility_;
    std::function<void(SocialLoginResult)> loginDone_;
    Ref<SceneObject> sheet_;
    std::vector<std::function<void()>> later_;
    std::vector<SocialShare> shares_;
    std::vector<std::string> queries_;
    int activations_ = 0;
};

}  // namespace Engine
