#pragma once
// Billboard: keeps its object turned towards the main camera (the ball's knife picture), so the
// picture is seen face on from wherever the camera looks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

class Billboard : public Engine::Component {
public:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> camera_;  // looked up once; again only when it goes
};
