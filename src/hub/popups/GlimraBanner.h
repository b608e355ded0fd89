#pragma once
// GlimraBanner: the rotating promotion banner of the hub's home page. Its entries are the children of
// "mask": "b1" opens the daily reward, "b2" starts the social login, "b3" opens the leaderboard. A
// player who is logged in already never sees "b2" (it is removed at once). Every 60 s the shown entry
// slides up out of the mask (300 units in 2 s) and the next one slides in from below.
//
// The login started here reports whether it was the installation's first login attempt; only that
// first report plays "general_ui" and unlocks the first three scratch cards still locked, in table
// order. Later reports change nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
}

class GlimraBanner : public Engine::Component {
public:
    static constexpr float kRotateSeconds = 60.0f;
    static constexpr float kSlideSeconds = 2.0f;
    static constexpr float kSlideDistance = 300.0f;
    static constexpr int kLoginBonusCards = 3;

    static void Reflect(Engine::Reflector& r);

    int currentIndex = 0;
    int childCount = 3;

    void Awake() override;
    void OnEnable() override;

    // The entry on show, or nullptr.
    Engine::Transform* Shown() const;
    // What the first login attempt of the installation earns: up to three locked scratch cards
    // unlocked, in table order; the number unlocked.
    static int UnlockLoginBonus();
    void OnLoginReport(bool firstLogin);

private:
    // One turn: the shown entry slides up and out, the next one slides in from below.
    Engine::Routine Slide();
    void LayOut();

    std::vector<Engine::Ref<Engine::Transform>> entries_;
};
