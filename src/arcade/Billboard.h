#pragma once
// Billboard: keeps its object turned towards the main camera (the ball's knife picture), so the
// picture is seen face on from wherever the camera looks.
#include "engine/core/Component.h"

class Billboard : public Engine::Component {
public:
    void LateUpdate() override;
};
