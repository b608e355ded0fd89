#pragma once
// CenterPillarController: the pillar the platforms hang on. Once set up it spins about the vertical in
// segments: each segment turns the other way from the last, for a random time at a random speed
// drawn from the level's ranges. Platforms parented to it turn with it.
#include "engine/core/Component.h"

namespace Engine {
class Reflector;
}

struct CenterPillarData {
    float MinRotatingSpeed = 60;  // degrees per second
    float MaxRotatingSpeed = 100;
    float MinRotatingTime = 2.5f;  // seconds
    float MaxRotatingTime = 4;
};

class CenterPillarController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    int turn = 1;  // direction of the next segment, negated before each segment

    // Starts the spinning; a second call restarts it with the new ranges.
    void OnSetup(const CenterPillarData& data);
    // Degrees per second of the current segment (signed, positive turns about world up); 0 before set-up.
    float CurrentSpeed() const { return speed_; }
    float Angle() const { return angle_; }

    void Update() override;

private:
    void NextSegment();
    CenterPillarData data_;
    bool running_ = false;
    float remaining_ = 0.0f;
    float speed_ = 0.0f;
    float pendingDelta_ = 0.0f;
    float angle_ = 0.0f;  // world y angle, degrees, kept here so it never wraps or jitters  // the turn of
                          // the previous frame, applied in this one
};
