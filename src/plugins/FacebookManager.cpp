/*
 * Signs the player in through the social login service and copies the profile into the first
 * player record. Login and Init both go through WhenInitialized, which puts off their work until
 * the service is ready, and both lead to ReadProfile. Its answer passes to ApplyProfile, which
 * updates the record and starts the picture download. These steps finish in callbacks, so each
 * holds a Ref and stops if this component is gone.
 */
#include "plugins/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/SocialLogin.h"
#include "framework/NetSpriteManager.h"
#include "plugins/HostComponent.h"

FacebookManager* FacebookManager::Instance() {
    return HostComponent<FacebookManager>();
}

// Guarantees the service component that Sdk dereferences without a check, so this must run before
// any other member uses it.
void FacebookManager::Awake() {
    if (!GetComponent<Engine::SocialLogin>()) GetSceneObject()->AddComponent<Engine::SocialLogin>();
}

Engine::SocialLogin& FacebookManager::Sdk() const {
    return *GetComponent<Engine::SocialLogin>();
}

// Both must agree: after LogOut the flag makes this false even if the service still reports a
// session.
bool FacebookManager::IsLoggedIn() const {
    return Sdk().IsLoggedIn() && !userLogout;
}

void FacebookManager::OnGameShown(bool shown) {
    if (!shown) {
        scaleBeforeSheet_ = Engine::Time::TimeScale();
        Engine::Time::SetTimeScale(0);
    } else {
        // Restores the scale saved when the game was covered rather than 1, so a game running at
        // 0.5 returns to 0.5.
        Engine::Time::SetTimeScale(scaleBeforeSheet_);
    }
}

// Runs `then` at once, inside this call, when the service is ready; otherwise hands it to the
// service's Init. Callers must not assume either order, and `then` should check the state for
// itself.
void FacebookManager::WhenInitialized(std::function<void()> then) {
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
        then();
        return;
    }
    Engine::Ref<FacebookManager> self(this);
    Sdk().Init(std::move(then), [self](bool shown) {
        if (self) self->OnGameShown(shown);
    });
}

void FacebookManager::Login(std::function<void(bool)> firstLoginCallback) {
    // Cleared before the attempt starts, so a session found or opened below counts as logged in
    // again.
    userLogout = false;
    Engine::Ref<FacebookManager> self(this);
    WhenInitialized([self, callback = std::move(firstLoginCallback)]() mutable {
        if (!self || !self->Sdk().IsInitialized()) return;
        // An open session needs no login sheet: the profile is read again and the first-login
        // callback is not involved.
        if (self->Sdk().IsLoggedIn()) {
            self->ReadProfile();
            return;
        }
        self->Sdk().ActivateApp();
        self->Sdk().LogIn(self->readPermisson, [self, callback](Engine::SocialLoginResult result) {
            if (!self) return;
            if (result.loggedIn) self->ReadProfile();
            if (!callback) return;
            // Only a login that succeeded can be the first one.
            if (!result.loggedIn || Engine::Prefs::HasKey(kFirstLoginKey)) {
                callback(false);
                return;
            }
            (void)Engine::Prefs::SetInt(kFirstLoginKey, 1);  // not stored: logged by Prefs
            callback(true);
        });
    });
}

void FacebookManager::ReadProfile() {
    Engine::Ref<FacebookManager> self(this);
    Sdk().GraphGet(getUserProfileUrl, [self](Engine::SocialGraphResult result) {
        if (!self) return;
        // A failed or cancelled request leaves the player's record untouched.
        if (!result.error.empty() || result.cancelled) {
            Engine::Log::Error("social login: reading the profile failed: " +
                               (result.cancelled ? std::string("cancelled") : result.error));
            return;
        }
        self->ApplyProfile(result.json);
    });
}

// Takes over each field on its own, so an answer with only a name sets the name, leaves id and
// avatar alone and still returns true. False means only that the text was not a JSON object. With
// no player record, the picture address is still kept here and downloaded.
bool FacebookManager::ApplyProfile(const std::string& json) {
    nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    if (!answer.is_object()) {
        Engine::Log::Error("social login: the profile answer does not read as JSON");
        return false;
    }
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    Profile* profile = profiles.empty() ? nullptr : profiles[0].get();
    // Returns a pointer into `answer`, valid only while that lives, or null when the key is
    // missing or its value is not a string.
    auto text = [&](const nlohmann::json& at, const char* key) -> const nlohmann::json* {
        auto found = at.find(key);
        return found != at.end() && found->is_string() ? &*found : nullptr;
    };
    if (const auto* name = text(answer, "name"); name && profile)
        profile->SetFacebookName(name->get<std::string>());
    if (const auto* id = text(answer, "id"); id && profile) profile->SetFacebookId(id->get<std::string>());
    const nlohmann::json* url = nullptr;
    // The address lies at picture, data, url. Each level is tested before going deeper, since
    // `find` on a missing level has nothing to search.
    if (auto picture = answer.find("picture"); picture != answer.end() && picture->is_object())
        if (auto data = picture->find("data"); data != picture->end() && data->is_object())
            url = text(*data, "url");
    if (!url) return true;
    profilePicUrl = url->get<std::string>();
    if (profile) profile->SetAvatar(profilePicUrl);
    Engine::Ref<FacebookManager> self(this);
    TorviGame::NetSpriteManager::Instance()->GetOnlineSprite(profilePicUrl,
                                                             [self](std::shared_ptr<Engine::Sprite> sprite) {
                                                                 if (self)
                                                                     self->profileSprite = std::move(sprite);
                                                             });
    return true;
}

void FacebookManager::LogOut() {
    Sdk().LogOut();
    userLogout = true;
}

void FacebookManager::Share(std::function<void()> callback) {
    // The store link is the setting with the app identifier added directly at its end, so the
    // setting must already include any separator.
    Engine::SocialShare share{
        Engine::Settings::GetString("links.storeDetailsPage", "") + Engine::App::Identifier(), "Share",
        "Share With Your Friends"};
    Sdk().Share(std::move(share), std::move(callback));
}

// Picks up a session left from before without opening the login sheet; with none, nothing is read.
void FacebookManager::Init() {
    Engine::Ref<FacebookManager> self(this);
    WhenInitialized([self] {
        if (self && self->Sdk().IsLoggedIn()) self->ReadProfile();
    });
}
