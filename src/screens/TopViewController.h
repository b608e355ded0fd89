#pragma once
// TopViewController: the top bar of the arcade: the group of five stage numbers around the player's
// stage (a group is four levels; the bar's fill shows how far into it the player is), the coin and
// dollar counters with the fly-in targets, and the dollar marks of the payout row.
//
// With S the profile's stage and a = S div 4 x 4: the first and last labels read a + 1 and a + 5,
// levels[i] reads a + i + 2, the fill is (S mod 4) / 4 and only the first S mod 4 cover lines show.
// The dollar parts are hidden on installs without cash-out.
//
// Template fields: "progressBar" (default "Image/Image"), "firstStage", "lastStage" (defaults
// "Stage/Text/FirstStage", "Stage/Text/LastStage"), "levels", "coverLine", "coinTrs", "DollarTrs",
// "firstDollarImage", "LastDollarImage", "backBtn".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Reflector;
class Text;
class Transform;
}  // namespace Engine

class TopViewController : public Engine::Component {
public:
    static constexpr int kPayoutRows = 500;

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> firstStage, lastStage;
    std::vector<Engine::Ref<Engine::Text>> levels;
    std::vector<Engine::Ref<Engine::Image>> coverLine;
    Engine::Ref<Engine::Transform> coinTrs, DollarTrs;
    Engine::Ref<Engine::Image> firstDollarImage, LastDollarImage;
    Engine::Ref<Engine::Button> backBtn;

    void OnShow();
    void UpdateLevel();
    void Awake() override;
};
