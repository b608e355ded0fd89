/*
 * Keeps one services object alive across scene loads and gives access to the sound and screenshot
 * components beside it. Awake decides whether a new object is kept or destroyed, and Instance
 * finds the kept one.
 */
#include "arcade/ServicesManager.h"

#include "arcade/SceneLookup.h"
#include "arcade/ShareManager.h"
#include "arcade/SoundManager.h"
#include "data/GameData.h"
#include "data/Profile.h"

ServicesManager* ServicesManager::Instance() {
    // Kept objects are searched first because FindInActiveScene starts with the active scene,
    // where a reload's duplicate may sit. One already marked for destruction is skipped.
    if (Engine::Scene* kept = Engine::Scenes::Persistent())
        for (auto& root : kept->Roots())
            if (auto* found = root->GetComponent<ServicesManager>(); found && !root->IsDestroyRequested())
                return found;
    return FindInActiveScene<ServicesManager>();
}

void ServicesManager::Awake() {
    if (Engine::Scene* kept = Engine::Scenes::Persistent())
        for (auto& root : kept->Roots())
            if (root.get() != GetSceneObject() && root->GetComponent<ServicesManager>() &&
                !root->IsDestroyRequested()) {
                Engine::SceneObject::Destroy(GetSceneObject());
                return;
            }
    Engine::Scenes::DontDestroyOnLoad(GetSceneObject());
}

SoundManager* ServicesManager::GetSoundManager() const {
    return GetComponent<SoundManager>();
}
ShareManager* ServicesManager::GetShareManager() const {
    return GetComponent<ShareManager>();
}

void ServicesManager::ResetLevel() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (profiles.empty()) return;
    Profile& profile = *profiles.front();
    // Integer division drops the remainder: 7 / 4 is 1, times 4 gives 4.
    profile.SetStage(profile.Stage() / 4 * 4);
}
