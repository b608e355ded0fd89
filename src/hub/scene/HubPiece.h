#pragma once
// HubPiece: a piece of the hub that another part of the game brings in its own template (a counter,
// a wheel, a page of the sweepstakes), placed by the hub under one of its objects before it starts.
// A piece whose template is not in the bundle is logged and left out, and the hub goes on without it
// (a nested template in the scene file would refuse the whole scene instead).
//
// Authored form, in the hub's "pieces" list:
//   { "template": "Hub/Parts/CoinCounter", "parent": "currency", "name": "coin",
//     "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [-200, 0], "size": [300, 90], "active": true }
// "parent" is a path under the hub's object ("" for the hub's object itself); units are reference pixels.
#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class Reflector;
class SceneObject;
class Transform;
}  // namespace Engine

struct HubPiece {
    std::string templatePath;
    std::string parent;
    std::string name;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};
    bool active = true;

    static void Reflect(Engine::Reflector& r);
    // Builds the piece under `hubRoot`; nullptr (logged) when its template or parent is missing.
    Engine::SceneObject* Place(Engine::Transform& hubRoot) const;
};
