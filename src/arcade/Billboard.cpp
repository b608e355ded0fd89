#include "arcade/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void Billboard::LateUpdate() {
    if (Engine::Camera* camera = Engine::Camera::Main())
        GetTransform()->SetRotation(camera->GetTransform()->Rotation());
}
