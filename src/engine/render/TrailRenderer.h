#pragma once
// TrailRenderer: a ribbon that follows its object, facing the camera. A point is dropped each
// LateUpdate once the object has moved minVertexDistance from the last one; points fade out after
// `time` seconds of game time. Width and colour run from start (at the object) to end (the oldest
// point). Activation starts a fresh trail so a re-shown object does not draw a streak from where it
// was hidden.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

class Reflector;

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.05f;
    bool emitting = true;  // false: no new points, the trail shrinks away
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;

    static void Reflect(Reflector& r);

    void Clear();
    int PointCount() const { return int(points_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    Bounds WorldBounds() const override;
    void Submit(CameraPass& pass) const override;

private:
    struct Point {
        glm::vec3 position;
        float born;  // trail clock when dropped
    };
    std::vector<Point> points_;  // oldest first
    float clock_ = 0.0f;
};

}  // namespace Engine
