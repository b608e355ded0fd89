/*
 * Shows one sprite per reel cell and turns the reel about its z axis. StartToRoll sets up the
 * turn, and Update advances it each frame, applies the new angle and runs the stored action on
 * arrival.
 */
#include "hub/games/GlimraWheelConroller.h"

#include <utility>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void GlimraWheelConroller::Reflect(Engine::Reflector& r) {
    r.Field("cellCount", &GlimraWheelConroller::cellCount);
    r.Field("speed", &GlimraWheelConroller::speed);
}

void GlimraWheelConroller::Reset(const std::vector<std::shared_ptr<Engine::Sprite>>& spriteList) {
    Engine::Transform* reel = GetTransform();
    for (int i = 0; i < cellCount && i < reel->ChildCount() && i < int(spriteList.size()); ++i) {
        auto* image = reel->GetChild(i)->GetSceneObject()->GetComponentInChildren<Engine::Image>(true);
        if (!image) continue;
        image->SetSprite(spriteList[size_t(i)]);
        image->SetNativeSize();
    }
}

void GlimraWheelConroller::StartToRoll(int extraCount, int baseRotateRound,
                                       std::function<void()> rollOverAction) {
    // Whole-number division, so cellCount must be non-zero and divide 360 evenly. With 10 cells a
    // step is 36 degrees, and 3 extra cells plus 2 full turns make 36 * 23 = 828.
    const int step = 360 / cellCount;
    const float total = float(step * (extraCount + cellCount * baseRotateRound));
    rollOverAction_ = std::move(rollOverAction);
    turn_.Begin(turn_.Angle(), total, speed);
}

void GlimraWheelConroller::Update() {
    if (!turn_.Turning()) return;
    const bool arrived = turn_.Advance(Engine::Time::DeltaTime());
    ApplyAngle();
    // The member is emptied before the action runs, so an action that starts another roll keeps
    // the one it has just stored.
    if (arrived && rollOverAction_) std::exchange(rollOverAction_, {})();
}

void GlimraWheelConroller::ApplyAngle() {
    GetTransform()->SetLocalRotation(Engine::QuatFromEuler({0, 0, turn_.Angle()}));
}
