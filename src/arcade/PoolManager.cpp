/*
 * Hands out platforms by shape and builds one only when none is free. A request scans the
 * platforms made so far; on a miss it instantiates the shape's template, gives it the shared
 * meshes and adds it to that list, where later requests find it.
 */
#include "arcade/PoolManager.h"

#include "arcade/PlatformShapes.h"
#include "arcade/SceneLookup.h"
#include "arcade/StackController.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

void PoolManager::Reflect(Engine::Reflector& r) {
    r.Field("stackPrefabs", &PoolManager::stackPrefabs);
}

PoolManager* PoolManager::Instance() {
    return FindInActiveScene<PoolManager>();
}

StackController* PoolManager::GetStackController(StackType type) {
    // Being inactive is the only mark of a free platform, so a caller must activate the one it
    // gets before asking for that shape again, or it can get the same one twice.
    for (auto& stack : listStackControl)
        if (stack && stack->GetStackType() == type && !stack->GetSceneObject()->ActiveInHierarchy())
            return stack.Get();
    return Make(type);
}

StackController* PoolManager::Make(StackType type) {
    const int index = int(type) - kFirstStackType;
    if (index < 0 || index >= int(stackPrefabs.size())) {
        Engine::Log::Error("PoolManager has no platform template for shape " + std::to_string(int(type)) +
                           "; list one per shape in stackPrefabs");
        return nullptr;
    }
    Engine::SceneObject* object = Engine::Instantiate(stackPrefabs[index]);
    StackController* stack = object ? object->GetComponent<StackController>() : nullptr;
    if (!stack) {
        Engine::Log::Error("platform template \"" + stackPrefabs[index] + "\" has no StackController");
        if (object) Engine::SceneObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(false);
    const ShapeMeshes& meshes = MeshesOf(type);
    stack->SetPieceMeshes(meshes.whole, meshes.seated);
    // Only x and z shrink: an aspect of 0.45 sets both to 0.9 and keeps the template's height.
    if (Engine::Screen::Aspect() < kNarrowScreenAspect) {
        glm::vec3 scale = object->GetTransform()->LocalScale();
        object->GetTransform()->SetLocalScale({kNarrowScale, scale.y, kNarrowScale});
    }
    listStackControl.emplace_back(stack);
    return stack;
}

const PoolManager::ShapeMeshes& PoolManager::MeshesOf(StackType type) {
    auto it = meshes_.find(type);
    // Meshes are built on a shape's first request; map entries stay put on later inserts, so the
    // returned reference remains valid.
    if (it == meshes_.end())
        it = meshes_.emplace(type, ShapeMeshes{BuildPieceMeshes(type), BuildSeatedPieceMeshes(type)}).first;
    return it->second;
}
