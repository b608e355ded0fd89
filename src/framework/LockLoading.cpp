#include "framework/LockLoading.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/ResourceManager.h"

namespace TorviGame {
namespace {

constexpr const char* kLockTemplate = "Prefab/lock_loading";
constexpr float kOverhang = 5.0f;  // beyond each edge, so no sliver of the view stays touchable

}  // namespace

Engine::SceneObject* CreateLockLoading(Engine::Transform* parent, const Engine::Color& color) {
    Engine::SceneObject* lock = ResourceManager::Instance()->GetObjectFromPool(kLockTemplate, true, 1);
    if (!lock) return nullptr;
    Engine::Transform* t = lock->GetTransform();
    t->SetParent(parent, Engine::Transform::Keep::Local);
    if (auto* rect = lock->GetRectTransform()) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->SetOffsetMin({-kOverhang, -kOverhang});
        rect->SetOffsetMax({kOverhang, kOverhang});
        // The offsets already centre it; zero the depth without moving the rect off its parent.
        rect->SetLocalPosition({rect->LocalPosition().x, rect->LocalPosition().y, 0.0f});
    } else {
        Engine::Log::Error(std::string("[LockLoading] the template ") + kLockTemplate +
                           " has no rect; it cannot cover its parent");
        t->SetLocalPosition(glm::vec3(0.0f));
    }
    t->SetLocalScale(glm::vec3(1.0f));
    if (auto* image = lock->GetComponent<Engine::Graphic>()) image->color = color;
    t->SetAsLastSibling();
    return lock;
}

}  // namespace TorviGame
