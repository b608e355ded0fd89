#pragma once
// CameraMove: the framework's general camera rig. It stores a mode, a target and sizes for a
// per-frame consumer; the arcade uses only its set-up (orthographic size and the screen's extent in
// world units), so it has no per-frame step of its own.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class Reflector;
class Transform;
}  // namespace Engine

enum class CameraMode { None = 0, FollowTarget = 1, Shake = 2, Zoom = 3, TwoPlayerDuel = 4, ShootKnife = 5 };

struct CameraShakeConfig {
    float shakeTime = 0.2f, shakeAmount = 0.1f, decreaseFactor = 1.0f;
    static void Reflect(Engine::Reflector& r);
};
struct CameraMoveToPlayerConfig {
    float speedLerp = 0.2f, orthogMin = 3.9f, orthogMax = 4.9f, yMin = 0, yMax = 0, xMin = -130, xMax = 130;
};
struct ZoomConfig {
    float zoomSpeed = 0.2f, zoomTime = 1, timeScale = 0.5f, orthogMin = 3.9f, orthogMax = 4.9f;
};

class CameraMove : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    CameraMode cameraMode = CameraMode::None;
    Engine::Ref<Engine::Camera> mainCamera;
    float cameraPositionZ = 0, orthSize = 3.9f, orthFractor = 1, screenWidthInWorld = 0,
          screenHeightInWorld = 0;
    float goldDividingLine = 1.5f;
    glm::vec2 screenLimitation{0.0f};
    Engine::Ref<Engine::Transform> targetTransform;
    CameraShakeConfig cameraShakeConfig, smallCameraShakeConfig, bigCameraShakeConfig;
    CameraMoveToPlayerConfig moveToPlayerConfig;
    ZoomConfig zoomConfig;

    void SetCameraMode(CameraMode mode, Engine::Transform* target);
    void SetCameraSmallShake();
    void SetCameraBigShake();
    void SetOrthSize(float size);

    void Awake() override;
    void Start() override;

private:
    void MeasureScreen();
    void ShakeThenFollow(const CameraShakeConfig& config);
};
