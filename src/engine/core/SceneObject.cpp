/*
 * Builds, places, activates and tears down the nodes of a scene tree. A node is made detached with
 * its transform attached first; Place then hands its ownership to a parent's child list or a
 * scene's root list, and only after that works out whether it is active. RefreshActiveInHierarchy
 * is the hub of activation: it calls Wake or Sleep, and both call it again on the children.
 * Destroy only files a request with the world, while Teardown runs the disabling, the destroy
 * callbacks and the release of ownership, in that order. Making an object or attaching a component
 * needs a current World.
 */
#include "engine/core/SceneObject.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
World& TheWorld() {
    World* w = World::Current();
    if (!w) throw std::logic_error("scene objects need a running engine (create an Engine::Runtime first)");
    return *w;
}
}  // namespace

// Attach runs here while activeInHierarchy_ is still false, so the transform is owned and
// registered but not woken. It also becomes components_[0].
SceneObject::SceneObject(Key, std::string name, TransformKind kind) : name_(std::move(name)) {
    std::unique_ptr<Component> t;
    if (kind == TransformKind::Rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    transform_ = static_cast<Transform*>(Attach(std::move(t), kind == TransformKind::Rect
                                                                  ? std::type_index(typeid(RectTransform))
                                                                  : std::type_index(typeid(Transform))));
    // The kind never changes, so the UI's many lookups need no cast.
    if (kind == TransformKind::Rect) rectTransform_ = static_cast<RectTransform*>(transform_);
}

SceneObject::~SceneObject() {
    // Children go before this object's own components, and those go from last to first, so the
    // transform, attached first, is freed last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<SceneObject> SceneObject::MakeDetached(std::string name, TransformKind kind) {
    // Called for its check alone: without a running world it throws before anything is allocated.
    TheWorld();
    return std::make_unique<SceneObject>(Key{}, std::move(name), kind);
}

SceneObject* SceneObject::Place(std::unique_ptr<SceneObject> object, Transform* parent, Scene* scene) {
    SceneObject* raw = object.get();
    if (parent) {
        SceneObject* p = parent->GetSceneObject();
        raw->parent_ = p;
        raw->SetSceneRecursive(p->scene_);
        p->children_.push_back(std::move(object));
    } else {
        if (!scene) scene = &TheWorld().ActiveScene();
        raw->parent_ = nullptr;
        raw->SetSceneRecursive(scene);
        scene->AdoptRoot(std::move(object));
    }
    // Has to follow the linking and the transfer of ownership: the refresh reads parent_ and
    // scene_, and the components it wakes find the object already in its final place.
    raw->RefreshActiveInHierarchy();
    return raw;
}

SceneObject* SceneObject::Create(std::string name, Transform* parent, TransformKind kind) {
    return Place(MakeDetached(std::move(name), kind), parent);
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) TheWorld().RequestDestroy(object, {});
}

void SceneObject::Destroy(Component* component) {
    if (component) TheWorld().RequestDestroy(component, {});
}

RectTransform* SceneObject::GetRectTransform() const {
    return rectTransform_;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, std::type_index) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    TheWorld().Register(c, {});
    // On an active object the component starts at once; on an inactive one this is left to Wake.
    if (activeInHierarchy_) {
        c->WakeUp();
        c->Enter();
    }
    return c;
}

Component* SceneObject::AddComponentByName(std::string_view typeName) {
    const TypeInfo* info = TheWorld().Types().Find(typeName);
    if (!info) {
        Log::Error("unknown component type \"" + std::string(typeName) +
                   "\"; register it with TypeRegistry::Add before using it");
        return nullptr;
    }
    return Attach(info->create(), info->type);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Each node stores its own scene pointer, so a move has to rewrite the whole subtree.
void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::RefreshActiveInHierarchy() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr && scene_->IsLoaded();
    bool now = activeSelf_ && parentActive && !destroyRequestedTeardown_;
    // Stopping on no change also prunes the walk: a child with activeSelf_ false stays asleep,
    // with everything below it, when its parent wakes.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        Wake();
    else
        Sleep();
}

// Parent first: each component wakes (first time) and is enabled, then the children follow.
void SceneObject::Wake() {
    // The callbacks may add components or children, which can reallocate the vectors, so the loops
    // use indices and read the size anew each turn. Testing the flag ends the walk as soon as a
    // callback deactivates this object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        c->WakeUp();
        c->Enter();
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
        children_[i]->RefreshActiveInHierarchy();
}

void SceneObject::Sleep() {
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        c->StopAllRoutines();
        c->Leave();
    }
    for (size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i)
        children_[i]->RefreshActiveInHierarchy();
}

void SceneObject::CallOnDestroy() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Finish();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->CallOnDestroy();
}

void SceneObject::Teardown(SceneObject* object) {
    // Callbacks can free the object, so this reference is tested after each round of them before
    // the object is touched again.
    Ref<SceneObject> alive(object);
    // Must be set before the refresh: it forces the active state to false, and a callback that
    // calls SetActive(true) cannot wake the object again.
    object->destroyRequestedTeardown_ = true;
    object->destroyRequested_ = true;
    object->RefreshActiveInHierarchy();  // OnDisable of everything that was active
    if (!alive) return;
    object->CallOnDestroy();
    if (!alive) return;
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* p = object->parent_) {
        for (auto it = p->children_.begin(); it != p->children_.end(); ++it)
            if (it->get() == object) {
                // Moving the pointer out before the erase delays the destructor to the end of the
                // function, when the parent's list is already consistent.
                owned = std::move(*it);
                p->children_.erase(it);
                break;
            }
    } else if (object->scene_) {
        owned = object->scene_->ReleaseRoot(object);
    }
    // Freed here; an object outside every container is owned by whoever made it.
}

// The component is stopped, disabled and finished while still in the list; erasing its pointer
// then frees it.
void SceneObject::DetachComponent(Component* c) {
    c->StopAllRoutines();
    c->Leave();
    c->Finish();
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            components_.erase(it);
            break;
        }
}

}  // namespace Engine
