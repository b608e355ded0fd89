#pragma once
// IngameViewController: the in-game views of the UI root — playing, revive, end — switched by the
// level's state while the controller is shown. OnShow (each level scene start) follows the new
// level: it listens to its state changes and takes over the level's screen hooks (progress, reward
// popups, the fly-in and credit, the end view). It stops listening when switched off.
//
//   Ingame_Playing         playing view (OnShow); revive and end views hidden
//   Ingame_Revive          after 0.1 s: revive view (OnShow); playing and end views hidden
//   Ingame_GameOver        after 0.3 s: end view (OnShow); revive and playing views hidden
//   Ingame_CompletedLevel  after 0.3 s: revive and playing views hidden (the rewards open the end view)
//
// Template fields: "playingViewControl", "reviveViewControl", "endGameViewControl".
#include "arcade/GameEvent.h"
#include "arcade/IngameState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
}
class EndGameViewController;
class IngameManager;
class PlayingViewController;
class ReviveViewController;

class IngameViewController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<PlayingViewController> playingViewControl;
    Engine::Ref<ReviveViewController> reviveViewControl;
    Engine::Ref<EndGameViewController> endGameViewControl;

    void OnShow();
    void ShowEndView();
    void Awake() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(IngameState state);
    void TakeOverLevelHooks(IngameManager& level);
    void StopListening();
    static Engine::Routine AfterDelay(Engine::Ref<IngameViewController> self, float delay, IngameState state);
    void Apply(IngameState state);

    Engine::Ref<IngameManager> level_;
    GameEvent<IngameState>::Token token_ = 0;
};
