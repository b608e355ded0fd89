#pragma once
// CameraController: the level camera follows the ball down the stack. It keeps its distance to the
// top of the last platform the ball bounced on or broke through, moving only downwards with critically
// damped smoothing, and only while the ball is living: a bounce never moves it, and it stays still on
// a death and after the level. The distance is measured from the first platform's top, so the camera
// does not jump on the first frame.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
}
class PlayerController;

class CameraController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    float smoothTime = 0.2f;  // seconds
    glm::vec3 velocity{0.0f};
    float originalDistance = 0;
    Engine::Ref<PlayerController> player;

    void LateUpdate() override;

private:
    bool measured_ = false;
};

// Moves `current` towards `target` like a critically damped spring (never past the target).
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
