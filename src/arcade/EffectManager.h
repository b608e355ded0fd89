#pragma once
// EffectManager: the level's pools of splash decals and dust puffs. An effect asked for is the first
// inactive one of its pool, or a new one from its template; it deactivates itself when done, which
// returns it to the pool.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class ParticleSystem;
class Reflector;
class Transform;
}  // namespace Engine
class SplashesTextureController;

class EffectManager : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);
    static EffectManager* Instance();

    std::string splashesTexturePrefab;  // template paths
    std::string splashesDustPrefab;
    std::string fadingStackPrefab;
    std::vector<Engine::Ref<SplashesTextureController>> listSplashesTextureControl;
    std::vector<Engine::Ref<Engine::ParticleSystem>> listSplashesDustParticle;

    // A decal lying flat at `pos`, turned at random about the vertical, parented to `parent` (the
    // platform, so it turns with it), fading from `color`.
    void CreateSplashesTextureEffect(const glm::vec3& pos, Engine::Color color, Engine::Transform* parent);
    // A dust puff at `pos` that plays its cycle once and then goes back to the pool.
    void CreateSplashesDustEffect(const glm::vec3& pos);
    void CreateFadingStackEffect(const glm::vec3&) {}

private:
    template <class T>
    T* Take(std::vector<Engine::Ref<T>>& pool, const std::string& prefab);
};
