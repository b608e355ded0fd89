#pragma once
// StackController: one platform, a ring of pieces threaded on the pillar. Pooled: it cycles inactive
// (in the pool) -> active on the pillar -> shattered (detached, pieces flying, one second) -> inactive.
// Its pieces are its children with a StackPartController, in child order; the deadly indices of a
// level refer to that order.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "arcade/StackType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
class Reflector;
}  // namespace Engine
class StackPartController;
class IngameManager;

class StackController : public Engine::Component {
public:
    static constexpr float kShatterSeconds = 1.0f;

    static void Reflect(Engine::Reflector& r);

    StackType stackType = StackType::STACK_12_Yuan;
    Engine::Ref<Engine::MeshRenderer> stackPartMeshRender;            // one piece; its bounds give the height
    std::vector<Engine::Ref<StackPartController>> stackPartControls;  // pieces in child order

    StackType GetStackType() const { return stackType; }
    bool IsShattered() const { return isShattered_; }

    // Gives the pieces their meshes (one per piece, in piece order) where they have none: `seated`
    // drawn while the platform is whole, `whole` once a piece flies (see BuildSeatedPieceMeshes).
    void SetPieceMeshes(const std::vector<std::shared_ptr<Engine::Mesh>>& whole,
                        const std::vector<std::shared_ptr<Engine::Mesh>>& seated);
    // Marks the listed pieces deadly, colours every piece, and turns the platform to yAngle degrees.
    void InitValues(float yAngle, const std::vector<int>& listDeadlyPartIndex,
                    std::shared_ptr<Engine::Material> normalPart,
                    std::shared_ptr<Engine::Material> deadlyPart);
    // Breaks the platform: it leaves the pillar, its pieces fly, and after a second it goes back to the
    // pool (inactive, pieces reset).
    void ShatterAllParts();
    // The piece whose mesh centre is nearest to `position` (below 1000 units; the first on a tie).
    StackPartController* GetClosestStackPartController(const glm::vec3& position) const;
    float GetTopYAxis() const;
    float GetYSize() const;

    // The end of a break: the platform leaves the level and is free in the pool again.
    void FinishShatter();

    // The level that counts the breaks; set by the level when it places the platform.
    Engine::Ref<IngameManager> level;

    void Awake() override;

private:
    void CollectParts();
    bool isShattered_ = false;
};
