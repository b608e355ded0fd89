#pragma once
// HubGameParts: what the hub's wheel and reels share: finding their template children, playing a tone,
// and starting a credited fly-in on whichever object can still run it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class HubHost;

namespace HubGameParts {

// The component T on the object at `path` under `root`; nullptr when either is missing.
template <class T>
T* ComponentAt(Engine::Transform* root, const std::string& path) {
    Engine::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->GetSceneObject()->GetComponent<T>() : nullptr;
}
Engine::SceneObject* ObjectAt(Engine::Transform* root, const std::string& path);

// Queues a tone of the audio manager, when there is one.
void PlayTone(const char* tone);

// Starts the hub's fly-in of `coins` tokens (or `dollars`) on `runner` when it is active, else on the
// hub. The hub credits the wallet once, at the end of the flight, even when the runner goes first.
// Without a live hub the amount is credited straight away, so an answered prize is never lost.
Engine::RoutineHandle FlyCoin(Engine::Component* runner, HubHost* hub, int coins);
Engine::RoutineHandle FlyMoney(Engine::Component* runner, HubHost* hub, float dollars);

}  // namespace HubGameParts
