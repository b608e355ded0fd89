#pragma once
// WheelController: a reusable prize wheel without a table: it draws a cell from the weights it is
// given, presets the disc so that a long turn of `rollCount` cells ends on it, and turns: a short
// speed-up that swings back first (in-back), a long slow-down (out-cubic) that stops a few degrees off,
// and a small settle onto the cell. A pointer, when set, kicks back as the turn starts and then punches
// once per cell passed, each punch followed by the tone "wheel_ding".
//
// The disc is the component's own transform; its accumulated angle is kept here.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "hub/RandomSource.h"

namespace Engine {
class Reflector;
}

// A cell of the wheel (a child of the disc); Init is a hook for its art, called with its position.
class WheelControllerItem : public Engine::Component {
public:
    virtual void Init(int /*index*/) {}
};

class WheelController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    int cellCount = 12;
    glm::vec2 rollRange{36, 48};
    float speedUpTime = 1;
    float speedDownTime = 6;
    Engine::Ref<Engine::Transform> wheelPointerNode;
    bool wheelPointerDown = true;
    float wheelPointerStartAngle = 30;
    float wheelPointerAngle = 20;

    int rollCount = 0;
    int hitIndex = 0;

    // Draws the cell (by weight, a Range over the weight sum) and the number of cells to turn, and
    // presets the disc so the turn ends on the cell. `random` defaults to the engine's generator.
    void Init(const std::vector<int>& chanceArray, RandomSource* random = nullptr);
    // Starts the turn; `rollOver(hitIndex)` runs when it has settled.
    void StartRoll(std::function<void(int)> rollOver, RandomSource* random = nullptr);

    float Angle() const { return angle_; }
    // The cell at the top, read from the accumulated angle.
    int CellAtTop() const;
    bool Rolling() const { return rolling_; }
    // Pointer punches (and dings) made in the current or last turn.
    int Dings() const { return dings_; }

private:
    void SetAngle(float angle);
    void PlayPointer();

    float angle_ = 0;
    bool rolling_ = false;
    int dings_ = 0;
    EngineRandom engineRandom_;
};
