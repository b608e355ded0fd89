#pragma once
// GlimraLeaderboardView: the one-day leaderboard: the previous winner and the period ("winner", its
// own text the format: {0} the name, {1} the period's first day), the next period's day
// ("next_time"), the podium "platform" with the top three ("platform/<i>/avatar", "name", "token"),
// and the player's line under "down" ("my_image", "ranking", "my_name", "win_coin"). Two notices
// "msg1" and "msg2" take turns while the view lives; "back" closes. Shows what the model knows; with
// the period or the top list not yet known the parts for them are left as the template has them.
#include "engine/routine/Routine.h"
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class GlimraLeaderboardView : public TorviGame::BaseView {
public:
    static constexpr const char* kNotEligible = "not eligible";
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    // The ranking text of row 0's current ranking.
    static std::string RankingText(int32_t ranking);

private:
    Engine::Routine RotateNotices();
    int msgIndex = 0;
};
