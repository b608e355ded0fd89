#pragma once
// WorldSystem: the base of everything a World owns besides its scenes — the input state, the render
// system and its registries, the physics simulation, the tweens, the UI's event system, the resource
// cache... A system is added once (World::Add), found by its type (World::Get) and destroyed with its
// world, in reverse order of adding. A system added with a phase runs once per frame in that phase
// (see engine/core/World.h for the frame); one added without a phase only holds state.
#include <atomic>

namespace Engine {

class WorldSystem {
public:
    WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;
    virtual ~WorldSystem() = default;

    // The system's work in its frame phase.
    virtual void Run() {}
};

namespace detail {
// A small dense number per system type, so that finding a system is one index. Only the numbering is
// process-wide; every system itself belongs to a world.
inline std::atomic<int> nextSystemType{0};
template <class T>
int SystemTypeId() {
    static const int id = nextSystemType++;
    return id;
}
}  // namespace detail

}  // namespace Engine
