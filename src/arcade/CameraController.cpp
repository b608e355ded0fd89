/*
 * Lowers the camera after the ball by comparing its height above the player's target with a gap
 * recorded once. LateUpdate finds the player, records the gap on its first frame with a living
 * ball and a target, and passes any excess to SmoothDamp. The velocity member carries the spring's
 * speed from one frame to the next, so it must be kept between calls.
 */
#include "arcade/CameraController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "arcade/PlayerController.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"

void CameraController::Reflect(Engine::Reflector& r) {
    r.Field("smoothTime", &CameraController::smoothTime);
    r.Field("player", &CameraController::player);
}

void CameraController::LateUpdate() {
    if (!player) player = PlayerController::Instance();
    if (!player || player->GetPlayerState() != PlayerState::Player_Living || !player->HasTarget()) return;
    Engine::Transform* t = GetTransform();
    const glm::vec3 position = t->Position();
    if (!measured_) {
        originalDistance = position.y - player->TargetY();
        measured_ = true;
    }
    const float d = position.y - player->TargetY();
    if (d <= originalDistance) return;
    // With a recorded gap of 5, a camera at 10 and a target at 3 give d = 7, so the goal is 8.
    const glm::vec3 goal = position - glm::vec3(0, d - originalDistance, 0);
    glm::vec3 next = SmoothDamp(position, goal, velocity, smoothTime, Engine::Time::DeltaTime());
    next.y = std::min(next.y, position.y);  // never rises
    t->SetPosition(next);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: a smoothTime of 0.2 at 60 frames a second gives x =
    // 0.167 and a decay of about 0.847.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0) {  // overshot: stop at the target
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}
