#pragma once
// GlimraLottoNumbersView: the player's tickets (every slot holding one, in table order) and the held
// draw's winning numbers. "frame/numbers/number" is the row template (six numbers, then the weight);
// rows are stacked `rowHeight` apart. The ad button "frame/btn" adds one weight to every listed ticket.
// "frame/quit" closes.
#include <vector>

#include "ui/BaseView.h"

namespace Engine {
class Reflector;
class Transform;
}  // namespace Engine
class GlimLottoNumberData;

class GlimraLottoNumbersView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r);

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    // What a completed ad on "frame/btn" does.
    void OnAdWatched();

    float rowHeight = 84;  // reference pixels between ticket rows

private:
    void DrawRow(Engine::Transform* row, const GlimLottoNumberData& ticket);

    std::vector<GlimLottoNumberData*> choosenDataList;
};
