#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

PunchShape PunchShape::For(float duration, int vibrato, float elasticity) {
    PunchShape shape;
    shape.swings =
        std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    shape.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return shape;
}

float PunchWave(float t, const PunchShape& shape) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Whole half-waves: the wave is back at rest exactly at the end. The reach shrinks linearly.
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(shape.swings) * t);
    if (swing < 0.0f) swing *= shape.elasticity;
    return swing * (1.0f - t);
}

PunchTween::PunchTween(Object* target, Getter get, Setter set, glm::vec3 punch, float duration,
                       PunchShape shape)
    : PropertyTween<glm::vec3>(target, std::move(get), std::move(set), punch, duration, Ease::Linear),
      shape_(shape) {}

bool PunchTween::Startup() {
    if (!get_) return false;
    from_ = get_();  // the rest value; end_ stays the punch itself
    return true;
}

glm::vec3 PunchTween::ValueAt(int, float t) const {
    return from_ + end_ * PunchWave(t, shape_);
}

}  // namespace Engine
