/*
 * Places splash decals and dust puffs, drawing both from pools that grow when no free object is
 * left. Take hands out an inactive object, the caller positions it and only then activates it.
 * Being inactive is what marks an object as free, so whatever ends an effect must switch it off.
 */
#include "arcade/EffectManager.h"

#include "arcade/SceneLookup.h"
#include "arcade/SplashesTextureController.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace {
Engine::Routine PlayOnce(Engine::Ref<Engine::ParticleSystem> dust) {
    dust->Play();
    co_await Engine::Wait(dust->duration);
    // The puff may have been destroyed during the wait, so the reference is tested again.
    if (dust) dust->GetSceneObject()->SetActive(false);
}
}  // namespace

void EffectManager::Reflect(Engine::Reflector& r) {
    r.Field("splashesTexturePrefab", &EffectManager::splashesTexturePrefab);
    r.Field("splashesDustPrefab", &EffectManager::splashesDustPrefab);
    r.Field("fadingStackPrefab", &EffectManager::fadingStackPrefab);
}

EffectManager* EffectManager::Instance() {
    return FindInActiveScene<EffectManager>();
}

template <class T>
T* EffectManager::Take(std::vector<Engine::Ref<T>>& pool, const std::string& prefab) {
    // The test covers parents too, so a decal under a switched-off platform counts as free.
    for (auto& item : pool)
        if (item && !item->GetSceneObject()->ActiveInHierarchy()) return item.Get();
    Engine::SceneObject* object = Engine::Instantiate(prefab);
    T* made = object ? object->GetComponent<T>() : nullptr;
    if (!made) {
        Engine::Log::Error("effect template \"" + prefab + "\" is missing or lacks its component");
        if (object) Engine::SceneObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(false);
    pool.emplace_back(made);
    return made;
}

void EffectManager::CreateSplashesTextureEffect(const glm::vec3& pos, Engine::Color color,
                                                Engine::Transform* parent) {
    SplashesTextureController* splash = Take(listSplashesTextureControl, splashesTexturePrefab);
    if (!splash) return;
    Engine::Transform* t = splash->GetTransform();
    // A reused decal may still hang on its last platform, so it is detached before being placed in
    // world space.
    t->SetParent(nullptr);
    t->SetPosition(pos);
    t->SetRotation(Engine::QuatFromEuler({90.0f, float(Engine::Random::Range(0, 360)), 0.0f}));
    if (parent) t->SetParent(parent);
    splash->GetSceneObject()->SetActive(true);
    splash->FadeOut(color);
}

void EffectManager::CreateSplashesDustEffect(const glm::vec3& pos) {
    Engine::ParticleSystem* dust = Take(listSplashesDustParticle, splashesDustPrefab);
    if (!dust) return;
    dust->GetTransform()->SetPosition(pos);
    dust->GetSceneObject()->SetActive(true);
    // The routine runs on this manager, not on the puff that it switches off.
    StartRoutine(PlayOnce(dust));
}
