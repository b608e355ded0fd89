#pragma once
// Camera: a view of the world. It looks along its object's Forward() (+z) with Up() as the screen's
// up, perspective or orthographic. Every frame each active camera, lowest `depth` first, clears its
// viewport as asked and draws the renderers; the canvas is drawn over all of them afterwards.
//
// Units: fieldOfView in degrees (vertical); orthographicSize is half the view height in world units;
// near/far clip distances in world units; viewport is a fraction of the window (origin lower-left).
// Screen points are window pixels with the origin at the lower-left, y up (as in engine/input).
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Color.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Reflector;

enum class Projection { Perspective, Orthographic };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // normalised
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearMode clear = ClearMode::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    Rect viewport{{0, 0}, {1, 1}};

    static void Reflect(Reflector& r);

    // Width / height of the camera's part of the screen.
    float Aspect() const;
    // The viewport in window pixels: x, y, width, height.
    glm::ivec4 PixelViewport() const;
    glm::mat4 ViewMatrix() const;        // world -> camera (x right, y up, z forward)
    glm::mat4 ProjectionMatrix() const;  // camera -> clip space

    // (x, y) in window pixels and z the distance in front of the camera along its view direction.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) that lies z units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    // The active camera tagged "MainCamera", else the active camera of lowest depth; nullptr if none.
    static Camera* Main();
    // Active and enabled cameras, lowest depth first (ties in the order they were enabled).
    static std::vector<Camera*> AllActive();
    // The same into `out` (cleared first; its capacity is kept, so a steady frame allocates nothing).
    static void CollectAllActive(std::vector<Camera*>& out);
};

}  // namespace Engine
