#include "arcade/CenterPillarController.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void CenterPillarController::Reflect(Engine::Reflector& r) {
    r.Field("turn", &CenterPillarController::turn);
}

void CenterPillarController::OnSetup(const CenterPillarData& data) {
    data_ = data;
    if (Engine::Random::Value() > 0.5f) turn = -turn;
    if (!running_) angle_ = GetTransform()->EulerAngles().y;
    running_ = true;
    pendingDelta_ = 0.0f;
    NextSegment();
}

void CenterPillarController::NextSegment() {
    turn = -turn;
    const float axis = turn < 0 ? -1.0f : 1.0f;  // world down or world up
    remaining_ = Engine::Random::Range(data_.MinRotatingTime, data_.MaxRotatingTime);
    speed_ = axis * Engine::Random::Range(data_.MinRotatingSpeed, data_.MaxRotatingSpeed);
}

// A segment's frame subtracts its time at once and turns on the following frame, as a routine that
// waits a frame between the two would.
void CenterPillarController::Update() {
    if (!running_) return;
    if (pendingDelta_ != 0.0f) {
        angle_ += pendingDelta_;
        GetTransform()->SetRotation(Engine::QuatFromEuler({0.0f, angle_, 0.0f}));
        pendingDelta_ = 0.0f;
    }
    if (remaining_ <= 0.0f) NextSegment();
    const float dt = Engine::Time::DeltaTime();
    remaining_ -= dt;
    pendingDelta_ = speed_ * dt;
}
