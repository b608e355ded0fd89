#pragma once
// Transform: where a scene object sits, relative to its parent: local position, rotation (a
// quaternion; Euler angles in degrees where asked) and scale, plus the ordered list of children.
// Units are world units for plain transforms and reference pixels for RectTransforms on a canvas.
// The local-to-world matrix is kept until the transform or one above it moves, so reading world
// positions costs a parent walk only after a change.
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

// Euler angles in degrees (x, y, z), applied z, then x, then y; the two are exact inverses.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

class Transform : public Component {
public:
    // The children in sibling order, for range-for: `for (Transform* child : t->Children())`.
    // Children added or moved away during the loop may be skipped or seen twice.
    class ChildRange {
    public:
        struct Iterator {
            const Transform* parent;
            int index;
            Transform* operator*() const { return parent->GetChild(index); }
            Iterator& operator++() {
                ++index;
                return *this;
            }
            bool operator==(const Iterator& other) const { return index == other.index; }
        };
        explicit ChildRange(const Transform* parent) : parent_(parent) {}
        Iterator begin() const { return {parent_, 0}; }
        Iterator end() const { return {parent_, parent_->ChildCount()}; }
        int size() const { return parent_->ChildCount(); }

    private:
        const Transform* parent_;
    };

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Moved();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = q;
        Moved();
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Moved();
    }
    // Euler angles in degrees (x, y, z), applied z, then x, then y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    // Turns by `degrees` about the local axes (applied after the current rotation).
    void Rotate(const glm::vec3& degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;

    Transform* Parent() const;
    // Moves under `parent` (nullptr: a root of the object's scene), last among its siblings. With
    // keepWorld the world position, rotation and scale are kept; otherwise the local values are.
    enum class Keep { Local, World };
    void SetParent(Transform* parent, Keep keep = Keep::World);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    ChildRange Children() const { return ChildRange(this); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by a slash-separated path of names ("bg/Btn_ok"); inactive objects are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // Path of names from `root` down to this transform ("" for root itself; empty when not under it).
    std::string PathFrom(const Transform* root) const;

protected:
    // Forgets the kept world matrices of this transform and everything below it; call after changing
    // a local value directly.
    void Moved();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

private:
    // Kept local-to-world matrix. A transform whose matrix is stale has stale ones below it too, so
    // Moved() stops at the first transform that is already stale.
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
};

}  // namespace Engine
