#pragma once
// SceneLookup: finding the one component of a kind in the active scene (or among the objects kept
// across scene loads). This is how the level's services are reached: they are scene components, so
// each scene load brings fresh ones and nothing outlives its scene by accident. Callers that need the
// result every frame keep it in a Ref.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

template <class T>
T* FindInActiveScene() {
    for (Engine::Scene* scene : {Engine::Scenes::Active(), Engine::Scenes::Persistent()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots())
            if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}
