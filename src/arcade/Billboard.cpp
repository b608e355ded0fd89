/*
 * Copies the main camera's rotation in LateUpdate, doing nothing while there is none.
 */
#include "arcade/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void Billboard::LateUpdate() {
    if (!camera_) camera_ = Engine::Camera::Main();
    if (camera_) GetTransform()->SetRotation(camera_->GetTransform()->Rotation());
}
