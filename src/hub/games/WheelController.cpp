/*
 * Draws a prize cell by weight, then animates the disc and its pointer towards it. Init settles
 * the result before anything moves: it picks the cell and the turn length, then sets the disc back
 * so that exactly that many cell steps end on the cell. StartRoll only plays this out from the
 * current angle, so Init has to run before each turn. The pointer runs on a sequence of its own,
 * started beside the disc's and timed from the same speed settings.
 */
#include "hub/games/WheelController.h"

#include <cmath>
#include <numeric>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "hub/ViewParts.h"
#include "hub/WheelAngles.h"

// The drawn values, rollCount and hitIndex, are left out because Init computes them.
void WheelController::Reflect(Engine::Reflector& r) {
    r.Field("cellCount", &WheelController::cellCount);
    r.Field("rollRange", &WheelController::rollRange);
    r.Field("speedUpTime", &WheelController::speedUpTime);
    r.Field("speedDownTime", &WheelController::speedDownTime);
    r.Field("wheelPointerNode", &WheelController::wheelPointerNode);
    r.Field("wheelPointerDown", &WheelController::wheelPointerDown);
    r.Field("wheelPointerStartAngle", &WheelController::wheelPointerStartAngle);
    r.Field("wheelPointerAngle", &WheelController::wheelPointerAngle);
}

void WheelController::Init(const std::vector<int>& chanceArray, RandomSource* random) {
    RandomSource& draw = random ? *random : engineRandom_;
    int index = 0;
    for (WheelControllerItem* item : GetSceneObject()->GetComponentsInChildren<WheelControllerItem>(true))
        item->Init(index++);
    // Weighted pick: a draw over the weight sum, walked through the cells in order.
    const int sum = std::accumulate(chanceArray.begin(), chanceArray.end(), 0,
                                    [](int total, int chance) { return total + std::max(chance, 0); });
    // Stays 0 when the weights are empty or none is positive, and no cell draw is made then.
    hitIndex = 0;
    if (sum > 0) {
        int r = draw.Range(0, sum);
        for (int i = 0; i < int(chanceArray.size()); ++i) {
            // With weights 2, 0, 3 and r = 2, the remainder goes 0, 0, -3, so cell 2 is hit. A
            // zero or negative weight subtracts nothing, so it can't turn r negative and is not
            // picked.
            r -= std::max(chanceArray[size_t(i)], 0);
            if (r < 0) {
                hitIndex = i;
                break;
            }
        }
    }
    const float unit = draw.Value();
    // With the range 36 to 48, a unit of 0.3 gives 39.6, rounded up to 40 cells.
    rollCount = int(std::ceil(rollRange.x + (rollRange.y - rollRange.x) * std::min(unit, 0.9999f)));
    // 12 cells give -30 degrees a step. This is integer division, so cellCount must not be 0 and
    // should divide 360 evenly.
    const int step = -360 / cellCount;
    // With 12 cells, hit 3 and 40 steps, the preset is (12 - 3 - 4) * -30 = -150. The turn adds 40
    // * -30 = -1200 and ends at -1350, which equals 90 degrees, or 3 cells of 30.
    SetAngle(float((cellCount - hitIndex - rollCount % cellCount) * step));
}

void WheelController::StartRoll(std::function<void(int)> rollOver, RandomSource* random) {
    RandomSource& draw = random ? *random : engineRandom_;
    const float a = float(-360 / cellCount);
    float jitter = float(draw.Range(0, 15));
    if (draw.Value() < 0.5f) jitter = -jitter;
    const float start = angle_;
    const float speedUp = float(rollCount) * a * 0.15f;
    // Taking the jitter off here and adding it back in the last tween keeps the total at rollCount
    // steps. From -150 with 40 steps and a jitter of 10, the disc passes -330, stops at -1360 and
    // settles at -1350.
    const float slowDown = float(rollCount) * a * 0.85f - jitter;
    auto set = [this](float value) { SetAngle(value); };
    rolling_ = true;
    Engine::Tweens::MakeSequence()
        ->Append(
            Engine::Tweens::Float(start, start + speedUp, speedUpTime, set)->SetEase(Engine::Ease::InBack))
        ->Append(Engine::Tweens::Float(start + speedUp, start + speedUp + slowDown, speedDownTime, set)
                     ->SetEase(Engine::Ease::OutCubic))
        ->Append(
            Engine::Tweens::Float(start + speedUp + slowDown, start + speedUp + slowDown + jitter, 0.5f, set)
                ->SetEase(Engine::Ease::OutQuad))
        ->AppendCallback([this, rollOver = std::move(rollOver)] {
            // Cleared before the callback, so rollOver already sees Rolling() as false.
            rolling_ = false;
            if (rollOver) rollOver(hitIndex);
        })
        ->SetLink(this);
    PlayPointer();
}

void WheelController::PlayPointer() {
    dings_ = 0;
    Engine::Transform* pointer = wheelPointerNode.Get();
    // The count check also protects the division by rollCount below.
    if (!pointer || rollCount <= 0) return;
    const float d = wheelPointerDown ? 1.0f : -1.0f;
    auto sequence = Engine::Tweens::MakeSequence();
    sequence->Append(Engine::Tweens::PunchRotation(pointer, {0, 0, -d * wheelPointerStartAngle}, 1.0f, 10));
    // Spreads the punches over the disc's main turn: 7 s over 40 cells gives 0.175 s each.
    const float each = (speedUpTime + speedDownTime) / float(rollCount);
    for (int i = 0; i < rollCount; ++i) {
        sequence->Append(Engine::Tweens::PunchRotation(pointer, {0, 0, d * wheelPointerAngle}, each, 10));
        sequence->AppendCallback([this] {
            ++dings_;
            ViewParts::Tone("wheel_ding");
        });
    }
    sequence->SetEase(Engine::Ease::OutCubic);
    sequence->SetLink(this);
}

// Works from the angle and not from hitIndex, so it also answers while the disc is turning.
int WheelController::CellAtTop() const {
    return ::CellUnderPointer(WheelGeometry{cellCount, 0}, angle_);
}

// Keeps the stored angle and the transform in step. The angle is not wrapped at 360, so a tween
// can run through several full turns.
void WheelController::SetAngle(float angle) {
    angle_ = angle;
    GetTransform()->SetLocalRotation(Engine::QuatFromEuler({0, 0, angle_}));
}
