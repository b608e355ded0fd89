/*
 * Runs the loading screen from boot to scene change. Start looks up the widgets and hands the
 * framework a callback; that callback begins the scene load and stores its handle in `async`.
 * Update returns at once until that handle exists, so bar and label stand still during the boot.
 * Either widget may be absent from the template.
 */
#include "screens/StartSceneManager.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/TorviGameFramework.h"

namespace TorviGame {

void StartSceneManager::Reflect(Engine::Reflector& r) {
    r.Field("attributionObject", &StartSceneManager::attributionObject);
    r.Field("nextScene", &StartSceneManager::nextScene);
}

void StartSceneManager::Start() {
    Engine::Transform* self = GetTransform();
    barTransform = self->Find("startview/loading/load");
    if (Engine::Transform* label = self->Find("startview/loading/progress"))
        progressText = label->GetSceneObject()->GetComponent<Engine::Text>();
    TorviGameFramework::Instance()->Init([self = Engine::Ref<StartSceneManager>(this)] {
        // The boot can report back later than this call, so the callback holds a Ref and tests it
        // instead of trusting a raw pointer.
        if (self) self->Init();
    });
}

void StartSceneManager::Init() {
    async = Engine::Scenes::LoadAsync(nextScene);
    async->allowSceneActivation = true;
    if (attributionObject) attributionObject->SetActive(true);
    GameData* data = GameData::Instance();
    if (!data->profileList.empty()) {
        Profile* profile = data->profileList[0].get();
        // Integer division rounds down: stage 7 becomes 7 / 4 * 4 = 4, stage 3 becomes 0, and
        // stage 8 stays 8.
        profile->SetStage(BlockStart(profile->Stage()));
    }
}

std::string StartSceneManager::ProgressLabel(float progress) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return std::to_string(static_cast<int>(std::nearbyint(progress * 100.0f))) + "%";
}

void StartSceneManager::Update() {
    if (!async) return;
    if (barTransform)
        barTransform->SetLocalRotation(barTransform->LocalRotation() *
                                       glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    if (async->Progress() > progress) progress = async->Progress();
    if (progressText) progressText->SetText(ProgressLabel(progress));
}

}  // namespace TorviGame
