/*
 * Takes the starting y angle once and then adds to its own copy, so Euler wrap-around never feeds
 * back.
 */
#include "arcade/CameraRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraRotator::Update() {
    Engine::Transform* t = GetTransform();
    glm::vec3 angles = t->LocalEulerAngles();
    if (!started_) {
        angle_ = angles.y;
        started_ = true;
    }
    angle_ += kDegreesPerSecond * Engine::Time::DeltaTime();
    t->SetLocalEulerAngles({angles.x, angle_, angles.z});
}
