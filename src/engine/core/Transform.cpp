/*
 * Keeps position, rotation and scale relative to the parent and derives the world values from
 * them. The world matrix is cached: a change calls Moved, which marks this node and its
 * descendants stale, and LocalToWorldMatrix rebuilds it at the next read. World rotation and scale
 * are not cached but multiplied up the parent chain on each call. The tree itself lives in the
 * SceneObjects, so changing parent or sibling order means moving the owning pointer between child
 * lists or scene roots.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    // z first, then x, then y: the usual order for game objects (roll, pitch, yaw).
    glm::vec3 r = glm::radians(degrees);
    // A quaternion product acts from right to left, which is why the z factor stands last. For
    // example, (0, 90, 0) turns the forward axis (0, 0, 1) to (1, 0, 0).
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    // The YXZ extraction mirrors the product in QuatFromEuler, so the rotation survives a round
    // trip, though the numbers may not: a yaw of 370 comes back as about 10. Note that the outputs
    // are passed as y, x, z but returned as x, y, z.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Moved();
}

void Transform::Moved() {
    // Relies on the rule that below a stale node everything is stale as well, which makes repeated
    // moves between two reads cheap. Code that links a subtree to a new parent must keep that
    // rule, as SetParent does.
    if (worldStale_) return;
    worldStale_ = true;
    if (const SceneObject* self = GetSceneObject())
        for (const auto& child : self->children_) child->GetTransform()->Moved();
}

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject() ? GetSceneObject()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

// Points are scaled first, then rotated, then moved: with position (10, 0, 0), scale 2 and no
// rotation, (1, 0, 0) lands at (12, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::toMat4(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (worldStale_) {
        const Transform* p = Parent();
        // The recursion refreshes stale ancestors first, so after a read the whole chain up to the
        // root is fresh. This upholds the rule that Moved depends on.
        world_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldStale_ = false;
    }
    return world_;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Moved();
}

glm::quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = Parent();
    // World rotation is the parent's times the local one, so the local one is found by multiplying
    // with the parent's inverse from the left.
    localRotation_ = p ? glm::inverse(p->Rotation()) * world : world;
    Moved();
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

// Multiplies axis by axis and ignores rotation, so it is exact only while no rotation mixes
// unequal axes. Under a parent scaled (2, 1, 1), a child turned 90 degrees about z still reports
// (2, 1, 1), although its x axis now lies along the parent's y.
glm::vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // Multiplying on the right turns the object about its own axes, not those of its parent.
    localRotation_ = localRotation_ * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    Moved();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs an invertible matrix, so no axis of this node or its ancestors may have a scale of 0.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at the parent, so a transform does not count as its own child.
    for (Transform* p = Parent(); p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, Keep keep) {
    SceneObject* self = GetSceneObject();
    // A cycle would leave the nodes owning each other and the walks up the parent chain without an
    // end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("cannot parent \"" + self->Name() + "\" under itself or its own child");
        return;
    }
    // Read before the unlinking, because these values depend on the old parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();

    // Take ownership out of the old container.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* old = self->parent_) {
        auto& siblings = old->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == self) {
                // Moved out before the erase, which would otherwise destroy this object in the
                // middle of the call.
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (self->scene_) {
        owned = self->scene_->ReleaseRoot(self);
    }
    // A detached object is owned by its maker, so there is no pointer here to pass on; the call
    // ends with nothing changed.
    if (!owned) {
        Log::Error("\"" + self->Name() + "\" is not placed in a scene; it cannot change parent");
        return;
    }

    SceneObject* newParent = parent ? parent->GetSceneObject() : nullptr;
    self->parent_ = newParent;
    if (newParent) {
        self->SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = self->scene_ ? self->scene_ : &World::Current()->ActiveScene();
        self->SetSceneRecursive(scene);
        scene->AdoptRoot(std::move(owned));
    }
    worldStale_ = false;  // Moved() must reach the children even if this matrix was already stale
    Moved();
    if (keep == Keep::World) {
        // Position and rotation are solved against the new parent, which is already linked. The
        // scale is divided by the parent's: a world scale of 6 under a parent scale of 2 becomes 3
        // locally. Where the parent's axis is 0, the world value is stored undivided.
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        Moved();
    }
    // Comes last because it may wake or disable components, whose callbacks then find the final
    // parent and pose.
    self->RefreshActiveInHierarchy();
}

int Transform::ChildCount() const {
    return static_cast<int>(GetSceneObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = GetSceneObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    SceneObject* self = GetSceneObject();
    if (SceneObject* p = self->parent_) {
        auto& siblings = p->children_;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == self) return static_cast<int>(i);
        return -1;
    }
    return self->scene_ ? self->scene_->RootIndex(self) : -1;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = GetSceneObject();
    if (SceneObject* p = self->parent_) {
        auto& siblings = p->children_;
        int current = GetSiblingIndex();
        if (current < 0) return;
        auto owned = std::move(siblings[current]);
        siblings.erase(siblings.begin() + current);
        // The index counts positions in the list without this object. Moving A to 2 in [A, B, C]
        // first leaves [B, C], where 2 is still valid, and gives [B, C, A].
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, std::move(owned));
    } else if (Scene* scene = self->scene_) {
        auto owned = scene->ReleaseRoot(self);
        if (owned) scene->AdoptRoot(std::move(owned), index);
    }
}

void Transform::SetAsLastSibling() {
    // Far above any real child count; under a parent the clamp turns it into the last position.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "/A/B" mean the same as "A/B", and an empty path
        // returns this transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // Takes the first child of that name and does not go back: if two children are called "A"
        // and only the second holds "B", "A/B" finds nothing.
        for (auto& child : node->GetSceneObject()->children_)
            if (child->Name() == name) {
                next = child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

std::string Transform::PathFrom(const Transform* root) const {
    std::string path;
    for (const Transform* t = this; t; t = t->Parent()) {
        // The root's own name is left out: for C in A/B/C, starting from A, the path grows from
        // "C" to "B/C" and is returned on reaching A.
        if (t == root) return path;
        path = path.empty() ? t->Name() : t->Name() + "/" + path;
    }
    // A root that is not an ancestor gives an empty string, the same result as asking for the path
    // from the transform to itself. A null root gives the full path, topmost name included.
    return root ? std::string() : path;
}

}  // namespace Engine
