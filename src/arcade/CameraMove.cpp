/*
 * Holds a camera mode, a target and view sizes, and measures the visible world from the
 * orthographic camera. Awake sets the camera's size before measuring, because the screen limits
 * are worked out from the measured width. Zoom and shake are timed modes whose callbacks fall back
 * to following a target.
 */
#include "arcade/CameraMove.h"

#include <algorithm>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

void CameraShakeConfig::Reflect(Engine::Reflector& r) {
    r.Field("shakeTime", &CameraShakeConfig::shakeTime);
    r.Field("shakeAmount", &CameraShakeConfig::shakeAmount);
    r.Field("decreaseFactor", &CameraShakeConfig::decreaseFactor);
}

void CameraMove::Reflect(Engine::Reflector& r) {
    r.Field("cameraShakeConfig", &CameraMove::cameraShakeConfig);
    r.Field("smallCameraShakeConfig", &CameraMove::smallCameraShakeConfig);
    r.Field("bigCameraShakeConfig", &CameraMove::bigCameraShakeConfig);
}

void CameraMove::Awake() {
    mainCamera = GetComponent<Engine::Camera>();
    if (mainCamera) mainCamera->orthographicSize = 3.9f;
    cameraPositionZ = GetTransform()->LocalPosition().z;
    orthFractor = float(Engine::Screen::Height()) / float(std::max(1, Engine::Screen::Width())) * 0.5f;
    MeasureScreen();
    goldDividingLine = 1.5f;
    const float x = GetTransform()->Position().x;
    // The range stops half a unit inside both screen edges: at x = 0 a width of 3.9 gives -1.45 to
    // 1.45.
    screenLimitation = {x - screenWidthInWorld / 2 + 0.5f, x + screenWidthInWorld / 2 - 0.5f};
}

void CameraMove::Start() {
    MeasureScreen();
}

void CameraMove::MeasureScreen() {
    const float size = mainCamera ? mainCamera->orthographicSize : orthSize;
    // The orthographic size is half the view's height, so 3.9 shows 7.8 world units.
    screenHeightInWorld = 2 * size;
    screenWidthInWorld = screenHeightInWorld * (mainCamera ? mainCamera->Aspect() : Engine::Screen::Aspect());
}

void CameraMove::SetCameraMode(CameraMode mode, Engine::Transform* target) {
    cameraMode = mode;
    if (mode == CameraMode::Zoom) {
        targetTransform = target;
        Repeat(zoomConfig.zoomTime, 0, [this] {
            Engine::Time::SetTimeScale(1);
            cameraMode = CameraMode::FollowTarget;
        });
    } else if (mode == CameraMode::FollowTarget) {
        targetTransform = target;
        orthSize = moveToPlayerConfig.orthogMin;
    }
}

void CameraMove::ShakeThenFollow(const CameraShakeConfig& config) {
    cameraShakeConfig = config;
    // Captured by value so that the callback can put back the target held when the shake began.
    Engine::Ref<Engine::Transform> previous = targetTransform;
    cameraMode = CameraMode::Shake;
    Repeat(config.shakeTime, 0, [this, previous] {
        cameraMode = CameraMode::FollowTarget;
        targetTransform = previous;
        orthSize = moveToPlayerConfig.orthogMin;
    });
}

void CameraMove::SetCameraSmallShake() {
    ShakeThenFollow(smallCameraShakeConfig);
}
void CameraMove::SetCameraBigShake() {
    ShakeThenFollow(bigCameraShakeConfig);
}

void CameraMove::SetOrthSize(float size) {
    if (cameraMode != CameraMode::FollowTarget) return;
    // The size is a fraction of the maximum: 0.9 gives 4.41, while 0.5 gives 2.45 and is raised to
    // the minimum of 3.9.
    orthSize = std::clamp(moveToPlayerConfig.orthogMax * size, moveToPlayerConfig.orthogMin,
                          moveToPlayerConfig.orthogMax);
}
