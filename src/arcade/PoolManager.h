#pragma once
// PoolManager: the level's platforms by shape. A platform asked for is the first free (inactive) one
// of that shape, or a new one made from the shape's template. Platforms are never destroyed during a
// level; a broken one comes back by deactivating itself. The piece meshes of each shape are built
// once per level and shared by all its platforms.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/StackType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Mesh;
class Reflector;
}  // namespace Engine
class StackController;

class PoolManager : public Engine::Component {
public:
    static constexpr float kNarrowScreenAspect = 0.5f;  // width / height below which platforms narrow
    static constexpr float kNarrowScale = 0.9f;

    static void Reflect(Engine::Reflector& r);
    // The pool of the active scene, or nullptr.
    static PoolManager* Instance();

    std::vector<std::string> stackPrefabs;  // template path per StackType, index = value - 1
    std::vector<Engine::Ref<StackController>> listStackControl;  // every platform made so far

    // An inactive platform of that shape, or nullptr (logged) when the shape has no template.
    StackController* GetStackController(StackType type);

private:
    StackController* Make(StackType type);
    struct ShapeMeshes {
        std::vector<std::shared_ptr<Engine::Mesh>> whole, seated;
    };
    const ShapeMeshes& MeshesOf(StackType type);
    std::map<StackType, ShapeMeshes> meshes_;
};
