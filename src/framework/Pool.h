#pragma once
// Pool: the spare copies of one template, parked inactive under a holder object named after the
// pool. Taking an object keeps at least two spares ahead of demand and grows the pool when fewer are
// left; returning parks the object again. Pools only shrink when ResourceManager clears them.
// The holder and the spares live as long as the pool; objects taken out belong to whoever took them
// until they are returned.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/PoolObject.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace TorviGame {

enum class PoolInflationType {
    INCREMENT = 0,  // grow by one object
    DOUBLE = 1,     // grow by as many objects as are in use and spare together
};

class Pool {
    struct Key {};  // only Create makes pools

public:
    explicit Pool(Key) {}
    // A pool of `poolName` with `initialCount` + 1 spares (2 when `initialCount` is 0 or 1), copies of
    // `source`, under a new holder below `parent`. `poolObjectType` is the registered type given to a
    // copy that carries no PoolObject ("" for the plain PoolObject). Returns nullptr, with the reason
    // in the log and nothing left behind, when the first copy cannot be made.
    static std::unique_ptr<Pool> Create(const std::string& poolName,
                                        std::shared_ptr<const Engine::Template> source, int initialCount,
                                        PoolInflationType type, const std::string& poolObjectType,
                                        Engine::Transform* parent);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Takes the most recently parked spare, growing the pool first when fewer than two are left.
    // With `autoActive` an inactive object is activated. nullptr when the pool has nothing to give.
    Engine::SceneObject* NextAvailableObject(bool autoActive);
    // Takes `po` back: counts it out of use and parks it unless it is parked already. An object of
    // another pool is refused with an error and changes nothing.
    void ReturnObjectToPool(PoolObject* po);

    Engine::Transform* RootObj() const;
    int SpareCount() const { return static_cast<int>(availableObjStack.size()); }

    std::vector<Engine::Ref<PoolObject>> availableObjStack;  // the back is taken first
    Engine::Ref<Engine::SceneObject> rootObj;                // holder "<poolName>Pool"
    float lastUsedTime = 0;                                  // game time of creation or last take
    PoolInflationType inflationType = PoolInflationType::DOUBLE;
    std::string poolName;
    int32_t objectsInUse = 0;

private:
    // Parks `po`: Reset, deactivate, rename to the pool name, push, mark pooled, attach to the holder.
    void AddObjectToPool(PoolObject* po);
    // Adds `count` copies of the spare on top (of the template when no spare is left).
    void PopulatePool(int count);
    PoolObject* MakeCopy(Engine::SceneObject* made);
    void DropDeadSpares();

    std::shared_ptr<const Engine::Template> source_;
    std::string poolObjectType_;
};

}  // namespace TorviGame
