#pragma once
// The loading lock: a full-cover, pooled object (template "Prefab/lock_loading") that catches every
// touch on a view while a request runs. The caller gives it back to the pool
// (ResourceManager::ReturnObjectToPool) when the request ends.
#include "engine/render/Color.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace TorviGame {

// Covers `parent` with the lock, 5 reference pixels beyond every edge, on top of its other children,
// its image tinted `color`. Returns the lock, or nullptr (logged) when the template is missing.
Engine::SceneObject* CreateLockLoading(Engine::Transform* parent, const Engine::Color& color);

}  // namespace TorviGame
