#pragma once
// GlimraWheelConroller: one reel of the home-spin machine, a disc of ten symbol cells ("0".."9", each
// with an Image below it) turned about the view axis behind a window. It turns with the wheel's motion
// (DiscTurn.h) at 36 degrees per cell and keeps its own accumulated angle, from which the symbol under
// its window is read (HomeSpinOutcome.h). The completion action runs in the frame the turn ends.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "hub/games/DiscTurn.h"

namespace Engine {
class Reflector;
struct Sprite;
}  // namespace Engine

class GlimraWheelConroller : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    int cellCount = 10;
    float speed = 360;  // degrees per second of the main turn

    // Child i shows spriteList[i] at native size.
    void Reset(const std::vector<std::shared_ptr<Engine::Sprite>>& spriteList);
    // Turns `baseRotateRound` full turns and `extraCount` cells; `rollOverAction` (may be empty) runs
    // when the turn ends.
    void StartToRoll(int extraCount, int baseRotateRound, std::function<void()> rollOverAction);

    float Angle() const { return turn_.Angle(); }
    bool Turning() const { return turn_.Turning(); }

    void Update() override;

private:
    void ApplyAngle();

    DiscTurn turn_;
    std::function<void()> rollOverAction_;
};
