/*
 * Turns a camera's settings and its object's transform into matrices, and converts points between
 * the world and window pixels with them. The pixel viewport feeds the aspect ratio, the aspect
 * feeds the projection, and both point conversions build on these, so nothing is cached and a
 * changed field or window size shows in the next call. Enabled cameras enlist in a registry shared
 * through RenderRegistry, which the static lookups walk to order cameras by depth or pick the main
 * one.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

void Camera::Reflect(Reflector& r) {
    r.Field("projection", &Camera::projection);
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("nearClip", &Camera::nearClip);
    r.Field("farClip", &Camera::farClip);
    r.Field("clear", &Camera::clear);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("depth", &Camera::depth);
}

glm::ivec4 Camera::PixelViewport() const {
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    // Rounds the edges rather than the size, so viewports that share an edge meet without a gap or
    // overlap: at width 1001, halves split at 0.5 become 0 to 501 and 501 to 1001.
    const glm::vec2 lo = glm::round(viewport.min * screen), hi = glm::round(viewport.Max() * screen);
    return {int(lo.x), int(lo.y), std::max(0, int(hi.x - lo.x)), std::max(0, int(hi.y - lo.y))};
}

float Camera::Aspect() const {
    const glm::ivec4 v = PixelViewport();
    return v.w > 0 ? float(v.z) / float(v.w) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = GetTransform();
    // Leaves out the object's scale, which would otherwise distort the view and the distances read
    // from eye space.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    // The NO variants map depth to -1..1; ScreenPointToRay relies on that range when it unprojects
    // the near and far planes.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * eye;
    // In perspective, w is 0 for a point on the camera's own plane, where the divide has no
    // result. A point behind the camera still gets an x and y, so callers must check for a
    // negative z.
    if (clip.w != 0.0f) clip /= clip.w;
    const glm::ivec4 v = PixelViewport();
    return {v.x + (clip.x * 0.5f + 0.5f) * v.z, v.y + (clip.y * 0.5f + 0.5f) * v.w, eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    // The ray's direction has a forward component; scale it so the point lies `z` ahead.
    const float along = glm::dot(ray.direction, GetTransform()->Forward());
    // A perspective ray 60 degrees off the forward axis has `along` 0.5, so a depth of 10 needs 20
    // units along the ray. Orthographic rays already run parallel to forward.
    if (projection == Projection::Orthographic || along <= 0.0f) return ray.At(screen.z);
    return ray.At(screen.z / along);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::ivec4 v = PixelViewport();
    const glm::vec2 ndc(v.z > 0 ? (screen.x - v.x) / v.z * 2.0f - 1.0f : 0.0f,
                        v.w > 0 ? (screen.y - v.y) / v.w * 2.0f - 1.0f : 0.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    if (projection == Projection::Orthographic) {
        // Start on the camera plane so distances along the ray match WorldToScreenPoint's z.
        return {glm::vec3(nearPoint) - direction * nearClip, direction};
    }
    return {GetTransform()->Position(), direction};
}

void Camera::OnEnable() {
    RenderRegistry::Enlist(RenderRegistry::Current().cameras, this);
}

void Camera::OnDisable() {
    RenderRegistry::Delist(RenderRegistry::Current().cameras, this);
}

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> out;
    CollectAllActive(out);
    return out;
}

void Camera::CollectAllActive(std::vector<Camera*>& out) {
    out.clear();
    auto& listed = RenderRegistry::Current().cameras;
    // Drops references that no longer hold a camera, so the loop below can dereference each one.
    std::erase_if(listed, [](const Ref<Camera>& c) { return !c; });
    // Insertion sort: stable (ties stay in enabling order) without std::stable_sort's scratch
    // buffer, and a handful of cameras is the usual count.
    for (auto& c : listed) {
        if (!c->IsActiveAndEnabled()) continue;
        auto at = std::upper_bound(out.begin(), out.end(), c->depth,
                                   [](float depth, const Camera* other) { return depth < other->depth; });
        out.insert(at, c.Get());
    }
}

// Read in place: called every frame by billboards and the like, so it makes no list.
Camera* Camera::Main() {
    auto& listed = RenderRegistry::Current().cameras;
    Camera* lowest = nullptr;
    Camera* tagged = nullptr;
    for (auto& c : listed) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The strict comparison keeps the earlier listed camera on equal depth.
        if (!lowest || c->depth < lowest->depth) lowest = c.Get();
        if (c->GetSceneObject()->Tag() == "MainCamera" && (!tagged || c->depth < tagged->depth))
            tagged = c.Get();
    }
    return tagged ? tagged : lowest;
}

}  // namespace Engine
