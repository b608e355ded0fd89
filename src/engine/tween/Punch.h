#pragma once
// Punch: a knock that pushes a value away from where it rests and lets it swing back and forth around
// that rest value with a shrinking reach until it settles there (a pointer flicked by the pegs of a
// wheel, a button that jumps when pressed). The value ends exactly where it started.
//
// `vibrato` is the number of swings per second (each goes out to one side and back; at least one in
// all); `elasticity` in [0, 1] is how far the swings to the other side reach compared with those in
// the punch's direction (0: never beyond the rest value; 1: just as far).
#include <glm/vec3.hpp>

#include "engine/tween/PropertyTween.h"

namespace Engine {

struct PunchShape {
    int swings = 1;
    float elasticity = 1.0f;
    static PunchShape For(float duration, int vibrato, float elasticity);
};

// The punch's share at fraction `t` of its time: 0 at both ends, 1 at most.
float PunchWave(float t, const PunchShape& shape);

// The rest value plus the punch scaled by the wave. The punch ignores relative mode (it is always an
// offset) and plays in linear time unless an ease is set.
class PunchTween : public PropertyTween<glm::vec3> {
public:
    PunchTween(Object* target, Getter get, Setter set, glm::vec3 punch, float duration, PunchShape shape);

protected:
    bool Startup() override;
    glm::vec3 ValueAt(int round, float t) const override;

private:
    PunchShape shape_;
};

}  // namespace Engine
