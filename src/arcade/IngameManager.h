#pragma once
// IngameManager: one level of the arcade. It lives in the level scene "Ingame" and is made afresh by
// every load of it. On start it builds the level from the player's stage row — sections of coloured
// platforms threaded on the spinning pillar, some pieces deadly — and then owns the level's state,
// announcing each real change on GameStateChanged. The ball (PlayerController) reports deaths and
// the landing on the base; the manager decides what a finished level pays.
//
// Lifetime: everything here lives as long as the scene; only the profile carries over to the next
// level. Only the first kHiddenFromOrdinal - 1 platforms are active at the start; the others wait in
// the hidden queue and come in one per broken platform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "arcade/CenterPillarController.h"
#include "arcade/GameEvent.h"
#include "arcade/IngameState.h"
#include "arcade/StackData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Material;
class ParticleSystem;
class Routine;
class Reflector;
struct Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine
class Profile;
class ReleaseData;
class StageData;
class StackController;

class IngameManager : public Engine::Component {
public:
    enum class FlyType { coin = 0, dollar = 1 };
    static constexpr int kHiddenFromOrdinal = 36;  // platforms from this ordinal (1-based) start hidden
    static constexpr StackType kMeasuredType = StackType::Stack_4_huaban;  // its height sizes the pillar

    // What the end of the level offered (for the reward popups and the driver).
    struct RewardOffer {
        bool dollarOffered = false;
        float dollar = 0;
        bool coinOffered = false;
        int coins = 0;
        bool finished = false;  // the sequence ran to its end
    };
    // A popup that offers an amount and calls back with whether the player watched its ad.
    using OfferPopup = std::function<void(float amount, std::function<void(bool watched)> done)>;

    static void Reflect(Engine::Reflector& r);
    // The manager of the active scene, or nullptr.
    static IngameManager* Instance();

    // --- values set on the scene object ---
    std::shared_ptr<Engine::Material> taiziTop, taiziDown, deadlyStackPartMaterial;
    std::vector<std::shared_ptr<Engine::Sprite>> bgSprites;
    Engine::Ref<Engine::SpriteRenderer> bgImage;
    int testingLevel = 0;
    float reviveWaitTime = 5;
    float stackXPosition = 0, firstStackYPosition = -1, stackZPosition = 4;
    float stackSpace = 2;
    std::vector<std::string> listLevelConfig;
    Engine::Ref<CenterPillarController> centerPillarControl;
    Engine::Ref<Engine::Transform> pillarShaft;  // the pillar's column, scaled to the level's height
    Engine::Ref<Engine::Transform> bottomPillarTrans;
    Engine::Ref<Engine::Transform> sunTrans;
    std::vector<Engine::Ref<Engine::ParticleSystem>> completedLevelEffects;
    std::vector<Engine::Color> stackColors;
    // While set, a press after the level has ended (or after a death) starts the next try; the
    // in-game screens take this over.
    bool tapToContinue = true;
    // Set while the home screen is up: the level is built but the ball only bounces in place and
    // presses do not drive it. The home screen clears it when play starts.
    bool isHome = false;

    // --- the level ---
    GameEvent<IngameState> GameStateChanged;
    std::vector<StackData> listStackData;
    std::vector<Engine::Ref<StackController>> stackControllers;  // the hidden queue, top to bottom
    std::vector<Engine::Ref<StackController>> allStacks;         // every platform of the level, top to bottom
    glm::vec3 nextStackPosition{0.0f};
    int totalStack = 0;
    int currentBrokenStack = 0;
    float currentRatio = 0;
    Profile* profile = nullptr;
    const StageData* stageData = nullptr;
    const ReleaseData* releaseData = nullptr;
    float currentStageDollar = 0;
    int backgroundIndex = -1;
    RewardOffer rewardOffer;
    // Hooks of the in-game screens; empty ones are skipped (a popup counts as closed without the ad).
    OfferPopup pushDollarPopup, pushCoinPopup;
    std::function<void()> showEndView;
    std::function<void(float)> levelProgressChanged;
    // The wallet side's fly-in of a decided reward. It owns the credit from then on, so the reward is
    // paid even when the level goes before the icons land; empty: the level credits it itself.
    std::function<void(FlyType type, float dollars, int coins)> flyReward;
    // Told the new stage once a completed level has advanced it (the install's attribution reports it).
    std::function<void(int stage)> stageCompleted;
    static constexpr float kCreditAfterSeconds = 1.0f;  // from the start of the fly-in

    IngameState GetIngameState() const { return gameState_; }
    int CurrentLevel() const { return currentLevel_; }
    bool IsRevived() const { return isRevived_; }
    float ReviveWaitTime() const { return reviveWaitTime; }
    Engine::Transform* BottomPillarTrans() const { return bottomPillarTrans.Get(); }
    Engine::Color EffectColor() const { return effectColor_; }

    void PlayingGame();
    void Revive();
    void SetContinueGame();
    void GameOver();
    void CompletedLevel();
    bool IsShowDollar(float& dollar) const;
    // The topmost intact active platform (out value, none when all are gone) and its top; the base's Y
    // when there is none.
    float GetTopYAxisOfClosestPlatform(StackController*& stackController) const;
    void UpdateCurrentBrokenStack();
    // A platform broke: count it and show the progress.
    void OnStackBroken();
    // Takes the next platform of the hidden queue and shows it (after a break).
    void RevealNextHiddenStack();
    void FlyEffects(float dollarsCount, FlyType type, int coin);
    void PlayBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);
    void PauseBackgroundMusic(float delay);
    void ResumeBackgroundMusic(float delay);

    // Generates the sections of a level from its stage row (uses the engine's random generator).
    void CreateStackDatas(const StageData& stage);

    void Start() override;
    void Update() override;

private:
    void SetIngameState(IngameState state);
    void FindSceneParts();
    void SetUpLevel();
    void SizePillarAndBase();
    void BuildPlatforms();
    void ShowBackground();
    void ReadEffectColor();
    void ContinueOnPress();
    bool FlyFinished() const { return flyRunning_ == 0; }

    IngameState gameState_ = IngameState::Ingame_GameOver;
    int currentLevel_ = 0;
    bool isRevived_ = false;
    Engine::Color effectColor_ = Engine::Color::White();
    double stateChangedAt_ = 0;
    int flyRunning_ = 0;
    static Engine::Routine RewardSequence(Engine::Ref<IngameManager> self);
    static Engine::Routine Fly(Engine::Ref<IngameManager> self, float dollars, FlyType type, int coin);
    static Engine::Routine AfterDelay(Engine::Ref<IngameManager> self, float delay,
                                      void (IngameManager::*step)());
    void StartMusic();
    void StopMusicNow();
    void PauseMusicNow();
    void ResumeMusicNow();
};
