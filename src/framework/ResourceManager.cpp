/*
 * Keeps a table of named object pools and passes scene objects out of it and back. A request finds
 * its pool by name in poolDict and leaves the choice of spare to Pool; the way back starts from
 * the pool name stored in the object's PoolObject. The manager sits in a slot of a world system,
 * which Instance and Awake fill and OnDestroy empties.
 */
#include "framework/ResourceManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace TorviGame {
namespace {

// Where the spares are parked: far outside anything a camera shows.
constexpr float kParkedAt = 10000.0f;

}  // namespace

namespace {
// The world's manager: the first that woke, or the one Instance made.
struct PoolHost : Engine::WorldSystem {
    Engine::Ref<ResourceManager> manager;
};
Engine::Ref<ResourceManager>& Hosted() {
    return Engine::World::Running().Need<PoolHost>().manager;
}
}  // namespace

ResourceManager* ResourceManager::Instance() {
    Engine::Ref<ResourceManager>& hosted = Hosted();
    if (!hosted) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("ResourceManager");
        holder->GetTransform()->SetPosition({kParkedAt, kParkedAt, kParkedAt});
        // If Awake has claimed the slot by now, this stores the same component again.
        hosted = holder->AddComponent<ResourceManager>();
        Engine::Scenes::DontDestroyOnLoad(holder);
    }
    return hosted.Get();
}

void ResourceManager::Awake() {
    // An occupied slot is left alone, so a second manager that wakes does not replace the first.
    if (Engine::Ref<ResourceManager>& hosted = Hosted(); !hosted) hosted = this;
}

void ResourceManager::OnDestroy() {
    // Only the manager in the slot may empty it; destroying an extra one leaves the slot as it is.
    if (PoolHost* host = Engine::World::Find<PoolHost>(); host && host->manager == this)
        host->manager.Reset();
}

void ResourceManager::InitPool(const std::string& poolName, int size, PoolInflationType type,
                               const std::string& poolObjectType,
                               std::shared_ptr<const Engine::Template> poolTemplate) {
    // An existing pool keeps its template, size and growth type; the other arguments are then
    // ignored.
    if (poolDict.contains(poolName)) return;
    if (!poolTemplate) poolTemplate = Engine::Template::LoadResource(poolName);
    if (!poolTemplate) {
        Engine::Log::Error("[ResourceManager] no template for the pool \"" + poolName +
                           "\": pass one or put it at that resource path");
        return;
    }
    auto pool = Pool::Create(poolName, std::move(poolTemplate), size, type, poolObjectType, GetTransform());
    // A failed Create leaves no entry, so the next InitPool for this name tries again.
    if (pool) poolDict.emplace(poolName, std::move(pool));
}

Engine::SceneObject* ResourceManager::GetObjectFromPool(
    const std::string& poolName, bool autoActive, int autoCreate, const std::string& poolObjectType,
    std::shared_ptr<const Engine::Template> poolTemplate) {
    // With autoCreate 3 a missing pool starts with 4 spares; an existing pool is not resized.
    if (autoCreate > 0 && !poolDict.contains(poolName))
        InitPool(poolName, autoCreate, PoolInflationType::INCREMENT, poolObjectType, std::move(poolTemplate));
    Pool* pool = FindPool(poolName);
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

Engine::SceneObject* ResourceManager::Get(const std::shared_ptr<const Engine::Template>& poolTemplate,
                                          bool autoActive, int autoCreate,
                                          const std::string& poolObjectType) {
    if (!poolTemplate) {
        Engine::Log::Error("[ResourceManager] Get needs a template; none was given");
        return nullptr;
    }
    // Templates with the same object name share one pool, filled from the template that created
    // it.
    return GetObjectFromPool(poolTemplate->Name(), autoActive, autoCreate, poolObjectType, poolTemplate);
}

void ResourceManager::ReturnObjectToPool(Engine::SceneObject* go) {
    if (!go) return;
    auto* po = go->GetComponent<PoolObject>();
    if (!po) return;
    if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void ResourceManager::ReturnTransformToPool(Engine::Transform* t) {
    if (!t) return;
    // This happens before the pool is looked up, so an object without a pool still ends up
    // inactive and without a parent.
    t->GetSceneObject()->SetActive(false);
    t->SetParent(nullptr);
    ReturnObjectToPool(t->GetSceneObject());
}

void ResourceManager::ClearPool(const std::string& poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) return;
    // The holder must go before the erase, which deletes the pool and with it the reference to the
    // holder.
    if (it->second->rootObj) Engine::SceneObject::Destroy(it->second->rootObj.Get());
    poolDict.erase(it);
}

void ResourceManager::ClearPool() {
    for (auto& [name, pool] : poolDict)
        if (pool->rootObj) Engine::SceneObject::Destroy(pool->rootObj.Get());
    // Entries are dropped after the loop, because erasing inside it would invalidate its iterator.
    poolDict.clear();
}

Pool* ResourceManager::FindPool(const std::string& poolName) const {
    // A lookup with find adds no empty entry for an unknown name. The returned pointer survives
    // growth of the map and ends when the pool is cleared.
    auto it = poolDict.find(poolName);
    return it == poolDict.end() ? nullptr : it->second.get();
}

}  // namespace TorviGame
