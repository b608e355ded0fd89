#pragma once
// ResourceManager: the object pool of the run (one per world). Scene objects that come and go often (carousel
// items, flying coins, raffle rows, scratch cards, the loading lock) are taken from named pools
// instead of being created, and returned instead of being destroyed. Spares sit inactive under the
// manager's object, which is parked far outside the visible area and survives scene loads.
//
// Pool names are the template's resource path (GetObjectFromPool, e.g. "Prefab/lock_loading") or the
// template's own object name (Get). Objects taken out are parented by the caller; returning them
// parks them under the pool's holder again. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Pool.h"

namespace Engine {
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace TorviGame {

class ResourceManager : public Engine::Component {
public:
    // The manager, created on first use on an object "ResourceManager" at (10000, 10000, 10000) that
    // survives scene loads.
    static ResourceManager* Instance();

    // Creates the pool `poolName` unless it exists, with `size` + 1 spares (at least 2). Without a
    // template the one at resource path `poolName` is loaded; when there is none the error names the
    // pool and nothing is created. `poolObjectType` is the registered PoolObject type given to
    // copies that have none ("" for the plain PoolObject).
    void InitPool(const std::string& poolName, int size, PoolInflationType type = PoolInflationType::DOUBLE,
                  const std::string& poolObjectType = "",
                  std::shared_ptr<const Engine::Template> poolTemplate = nullptr);
    // An object of the pool `poolName`. With `autoCreate` above 0 a missing pool is made first, of
    // that size and growing by one. nullptr when there is no such pool (or it has nothing to give).
    Engine::SceneObject* GetObjectFromPool(const std::string& poolName, bool autoActive = true,
                                           int autoCreate = 0, const std::string& poolObjectType = "",
                                           std::shared_ptr<const Engine::Template> poolTemplate = nullptr);
    // The same, with the template's object name as pool name and the template itself as template.
    Engine::SceneObject* Get(const std::shared_ptr<const Engine::Template>& poolTemplate,
                             bool autoActive = true, int autoCreate = 0,
                             const std::string& poolObjectType = "");
    // Gives an object back to the pool its PoolObject names. Objects without a PoolObject and
    // objects of pools that no longer exist are ignored.
    void ReturnObjectToPool(Engine::SceneObject* go);
    // Deactivates the object, detaches it from its parent, then gives it back.
    void ReturnTransformToPool(Engine::Transform* t);
    // Destroys the pool's holder with every spare in it and forgets the pool. Objects still taken
    // out are left to their holders.
    void ClearPool(const std::string& poolName);
    void ClearPool();

    // The pool of that name, or nullptr.
    Pool* FindPool(const std::string& poolName) const;

    void Awake() override;
    void OnDestroy() override;

    std::unordered_map<std::string, std::unique_ptr<Pool>> poolDict;
};

}  // namespace TorviGame
