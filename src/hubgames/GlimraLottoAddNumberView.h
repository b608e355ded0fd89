#pragma once
// GlimraLottoAddNumberView: the number picker. 60 blue and 40 red balls (the template's
// "card/blue_panel/ball" and "card/red_panel/ball", copied into a grid of `columns` per row, `spacing`
// reference pixels apart) and six slots under "card/choose" (five blue, then the red one). Pressing
// a ball fills the first empty slot of its colour or, when chosen, empties its slot; a slot press
// empties it. "card/btn" says "Quick Pick" (five distinct blue numbers and one red, chosen at random)
// until all six are set, then "Done", which stores the ticket in the first free slot and closes.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "hubgames/LottoRules.h"
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
class Text;
}  // namespace Engine
class LottoBall;

class GlimraLottoAddNumberView : public TorviGame::BaseView {
public:
    static constexpr int blueBallCount = LottoRules::kBlueBallCount;
    static constexpr int redBallCount = LottoRules::kRedBallCount;

    static void Reflect(Engine::Reflector& r);

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    void OnBlueBallClick(int index, bool alreadySelect);
    void OnRedBallClick(int index, bool alreadySelect);
    // "Quick Pick" or "Done", as the button would do it.
    void PickerButtonClick();

    const std::array<int32_t, LottoRules::kNumberCount>& ChoosenNumbers() const { return choosenNumberArray; }
    bool AllNumberSet() const { return allNumberSet; }

    int columns = 10;
    float spacing = 96;

private:
    std::vector<LottoBall*> MakeBalls(const char* panelPath, int count, bool red);
    void ClearSlots();
    void Refresh();
    void QuickPick();
    LottoBall* Ball(bool red, int index) const;

    std::vector<Engine::Ref<LottoBall>> blueBallList;
    std::vector<Engine::Ref<LottoBall>> redBallList;
    std::array<int32_t, LottoRules::kNumberCount> choosenNumberArray{};
    std::array<int, LottoRules::kNumberCount> slotBallIndex{};  // the ball shown in each slot, -1 none
    std::vector<int> candidateBlueList;
    std::vector<int> candidateRedList;
    bool allNumberSet = false;
};
