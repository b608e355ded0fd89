#pragma once
// BgScaler: a background that must cover the whole canvas. When it starts it scales its element
// evenly so that it covers the canvas area the screen shows, worked out from the canvas scaler's
// reference resolution and match (a width fit stretches the height to the screen's shape, a height
// fit the width; a blended match keeps the reference size). No template fields.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace TorviGame {

class BgScaler : public Engine::Component {
public:
    // The scale that makes an element of `elementSize` cover the canvas (reference pixels).
    static glm::vec3 CoverScale(glm::vec2 reference, float match, glm::vec2 screen, glm::vec2 elementSize);
    void Start() override;
};

}  // namespace TorviGame
