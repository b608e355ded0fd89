/*
 * Keeps a stack of inactive copies, hands them out from the top and takes them back. Create seeds
 * the stack with one copy of the template; after that PopulatePool clones a parked spare while
 * there is one. New copies pass through MakeCopy, which ensures a PoolObject and stamps the pool
 * name on it, and then through AddObjectToPool, which parks them. Returned objects take the same
 * parking step once their stamp matches this pool.
 */
#include "framework/Pool.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TorviGame {

std::unique_ptr<Pool> Pool::Create(const std::string& poolName,
                                   std::shared_ptr<const Engine::Template> source, int initialCount,
                                   PoolInflationType type, const std::string& poolObjectType,
                                   Engine::Transform* parent) {
    auto pool = std::make_unique<Pool>(Key{});
    pool->source_ = std::move(source);
    pool->poolObjectType_ = poolObjectType;
    pool->rootObj = Engine::SceneObject::Create(poolName + "Pool", parent);
    pool->lastUsedTime = static_cast<float>(Engine::Time::GameTime());
    pool->inflationType = type;
    pool->poolName = poolName;

    // The holder and poolName must be set by now: the copy is created under the holder, and
    // MakeCopy writes the name into it.
    PoolObject* first = pool->MakeCopy(Engine::Instantiate(*pool->source_, pool->RootObj()));
    if (!first) {
        Engine::Log::Error("[ResourceManager] pool \"" + poolName +
                           "\" was not created: its template gives no object with a PoolObject");
        Engine::SceneObject::Destroy(pool->rootObj.Get());
        return nullptr;
    }
    pool->AddObjectToPool(first);
    // Together with the first copy this gives 2 spares for an initialCount of 0 and 6 for an
    // initialCount of 5.
    pool->PopulatePool(std::max(initialCount, 1));
    return pool;
}

Pool::~Pool() = default;

Engine::Transform* Pool::RootObj() const {
    return rootObj ? rootObj->GetTransform() : nullptr;
}

Engine::SceneObject* Pool::NextAvailableObject(bool autoActive) {
    lastUsedTime = static_cast<float>(Engine::Time::GameTime());
    // Dead spares go first, so that the count below is of usable ones and the back of the stack
    // can be dereferenced.
    DropDeadSpares();
    if (SpareCount() < 2) {
        // With 3 in use and 1 spare, DOUBLE adds 4 and leaves 4 spares after this take; INCREMENT
        // adds 1 and leaves 1.
        int grow = inflationType == PoolInflationType::INCREMENT ? 1 : objectsInUse + SpareCount();
        if (grow > 0) PopulatePool(grow);
    }
    if (availableObjStack.empty()) return nullptr;
    PoolObject* po = availableObjStack.back().Get();
    availableObjStack.pop_back();
    ++objectsInUse;
    po->isPooled = false;
    Engine::SceneObject* object = po->GetSceneObject();
    if (autoActive && !object->ActiveSelf()) object->SetActive(true);
    return object;
}

void Pool::ReturnObjectToPool(PoolObject* po) {
    if (po->poolName != poolName) {
        Engine::Log::Error("Trying to add object to incorrect pool " + po->poolName + " " + poolName);
        return;
    }
    --objectsInUse;
    // Without this check an object could sit on the stack twice and be handed to two takers at
    // once.
    if (!po->isPooled) AddObjectToPool(po);
}

void Pool::AddObjectToPool(PoolObject* po) {
    po->Reset();
    Engine::SceneObject* object = po->GetSceneObject();
    object->SetActive(false);
    object->SetName(poolName);
    availableObjStack.emplace_back(po);
    po->isPooled = true;
    object->GetTransform()->SetParent(RootObj(), Engine::Transform::Keep::Local);
}

void Pool::PopulatePool(int count) {
    for (int i = 0; i < count; ++i) {
        DropDeadSpares();
        // New objects copy a parked one, so they start out as it is now; the template is only the
        // fallback when every spare is gone.
        Engine::SceneObject* made =
            availableObjStack.empty()
                ? Engine::Instantiate(*source_, RootObj())
                : Engine::Instantiate(*availableObjStack.back()->GetSceneObject(), RootObj());
        PoolObject* po = MakeCopy(made);
        // A failed copy ends the growth early; the spares already added stay.
        if (!po) return;
        AddObjectToPool(po);
    }
}

PoolObject* Pool::MakeCopy(Engine::SceneObject* made) {
    if (!made) return nullptr;
    PoolObject* po = made->GetComponent<PoolObject>();
    // A clone of a parked spare brings its PoolObject along, so one is added only when the
    // template has none.
    if (!po) {
        Engine::Component* added = poolObjectType_.empty() ? made->AddComponent<PoolObject>()
                                                           : made->AddComponentByName(poolObjectType_);
        po = dynamic_cast<PoolObject*>(added);
        if (!po) {
            if (added)
                Engine::Log::Error("[ResourceManager] \"" + poolObjectType_ +
                                   "\" is not a PoolObject type; pass a type derived from PoolObject");
            Engine::SceneObject::Destroy(made);
            return nullptr;
        }
    }
    // Set before Init, so the hook can already read which pool the object belongs to.
    po->poolName = poolName;
    po->Init();
    return po;
}

void Pool::DropDeadSpares() {
    // A spare somebody destroyed (or is destroying this frame) can no longer be handed out.
    std::erase_if(availableObjStack, [](const Engine::Ref<PoolObject>& spare) {
        return !spare || spare->GetSceneObject()->IsDestroyRequested();
    });
}

}  // namespace TorviGame
