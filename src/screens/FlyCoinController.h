#pragma once
// FlyCoinController: the fly-in picture of a reward: a burst of pooled icons appears around a point
// and flies into a counter. It only shows the reward; the credit itself is WalletCredits' business.
//
// FlyCoin takes `count` icons of the template from the object pool, scatters them over a disc of
// `coinStartRadius` reference pixels around `basePosition` (world position), waits `waitTime`, then
// scales each to 0.8 over 1 s and moves it onto `targetTransform` over a time drawn from
// [flyTime - 0.3, flyTime + 0.3], both easing in exponentially; after `flyTime` the burst's icons go
// back to the pool. Each burst keeps its own icons, so bursts that overlap never return each other's.
//
// Lifetime: a component of the UI root (kept across scene loads), so a burst outlives the view that
// started it. The icons fly on the child "FlyLayer" (the root itself when there is none).
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Transform;
}

class FlyCoinController : public Engine::Component {
public:
    // The controller of the UI root, or nullptr without one.
    static FlyCoinController* Instance();

    void FlyCoin(const std::string& iconTemplate, glm::vec3 basePosition, Engine::Transform* targetTransform,
                 int count, float coinStartRadius, float waitTime, float flyTime);
    // Icons in flight, over every burst.
    int InFlight() const;
    int Bursts() const { return int(bursts_.size()); }

    void Awake() override;

private:
    struct Burst {
        std::vector<Engine::Ref<Engine::Transform>> icons;
    };
    static Engine::Routine Fly(Engine::Ref<FlyCoinController> self, std::shared_ptr<Burst> burst,
                               Engine::Ref<Engine::Transform> target, float waitTime, float flyTime);
    void ReturnIcons(Burst& burst);

    std::vector<std::shared_ptr<Burst>> bursts_;
    Engine::Ref<Engine::Transform> layer_;
};
