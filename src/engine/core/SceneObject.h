#pragma once
// SceneObject: a named node of a scene. It owns its components (the first is always its Transform or
// RectTransform) and its children; its scene owns it when it has no parent. Others hold Ref<SceneObject>.
// Lifetime: created by SceneObject::Create, Instantiate or a scene load; destroyed at the end of the
// frame of a Destroy request, or with its scene when a new scene is loaded (unless kept alive with
// Scenes::DontDestroyOnLoad). See engine/core/Component.h for the lifecycle of its components.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class Transform;
class RectTransform;
class Scene;

enum class TransformKind { Plain, Rect };

class SceneObject final : public Object {
    struct Key {};  // only SceneObject makes SceneObjects

public:
    SceneObject(Key, std::string name, TransformKind kind);
    // A new active object under `parent`, or a root of the active scene when parent is null.
    static SceneObject* Create(std::string name, Transform* parent = nullptr,
                               TransformKind kind = TransformKind::Plain);
    // Requests destruction of an object with its children, or of one component; deferred to the end
    // of the frame. Repeated requests are harmless.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable of the newly active hierarchy; deactivating runs
    // OnDisable and ends every routine of the objects that became inactive.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    RectTransform* GetRectTransform() const;
    Scene* GetScene() const { return scene_; }
    SceneObject* Parent() const { return parent_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), typeid(T)));
    }
    // Adds a registered component type by name; nullptr (with a logged error) when unknown.
    Component* AddComponentByName(std::string_view typeName);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- for loaders (templates, scenes): a hierarchy is built detached, then placed at once ---
    // Adds a made component (AddComponent and AddComponentByName end here).
    Component* Attach(std::unique_ptr<Component> component, std::type_index type);
    // A new object outside every scene; it wakes when placed under an active parent or scene.
    static std::unique_ptr<SceneObject> MakeDetached(std::string name, TransformKind kind);
    // Places a detached object as the last child of `parent`, or as a root of `scene` (the active
    // scene when both are null); it wakes when its new place is active.
    static SceneObject* Place(std::unique_ptr<SceneObject> object, Transform* parent, Scene* scene = nullptr);

private:
    // Plumbing of Transform, Scene, Scenes and the world; game code uses Transform's calls.
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Scenes;
    // Runs the destruction callbacks of the object and its children, then frees it.
    static void Teardown(SceneObject* object);
    void DetachComponent(Component* component);
    // Re-evaluates the active-in-hierarchy flag after a change of parent, scene or active flag.
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    void Wake();
    void Sleep();
    void CallOnDestroy();

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequestedTeardown_ = false;  // set while tearing down: keeps it inactive
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;  // the same object when the transform is a rect
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
