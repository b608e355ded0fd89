/*
 * Runs one try of a level from set-up to the next scene load. Start finds the scene's parts, then
 * draws the sections, sizes the pillar, places the platforms and enters the playing state. State
 * changes go through SetIngameState, which stamps the time that ContinueOnPress later measures
 * from. Finishing a level starts a reward routine alongside the stage advance, and its finished
 * flag holds back the next try until the offers are settled. Routines take a counted or checked
 * reference to the manager and test it again after waiting, since the scene can go meanwhile.
 */
#include "arcade/IngameManager.h"

#include <algorithm>
#include <cstdlib>

#include "arcade/LevelRewards.h"
#include "arcade/PlayerController.h"
#include "arcade/PoolManager.h"
#include "arcade/SceneLookup.h"
#include "arcade/ServicesManager.h"
#include "arcade/SoundManager.h"
#include "arcade/StackController.h"
#include "data/BallData.h"
#include "data/GameData.h"
#include "data/GlobalConstData.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"
#include "data/StageData.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace {
constexpr const char* kLevelScene = "Ingame";
// A press sooner than this after a state change is ignored, so tapping through the end of a try
// does not skip it.
constexpr float kContinueAfterSeconds = 1.0f;
constexpr const char* kPillarName = "CenterPillar";
constexpr const char* kShaftName = "Shaft";
constexpr const char* kBaseName = "BottomPillar";
constexpr const char* kBackgroundPath = "Main Camera/Background";

// Base colours (lower part, top) by background index.
struct BaseColors {
    const char* down;
    const char* top;
};
// The rows are indexed by backgroundIndex, which ShowBackground draws from 0 to 4. The parsed
// result is used without a test, so both strings of a row must be valid colours.
constexpr BaseColors kBaseColors[] = {{"#E49749", "#F1C696"},
                                      {"#4EADE6", "#8CCDF2"},
                                      {"#4AA25F", "#95C7A0"},
                                      {"#E93473", "#F6CBDC"},
                                      {"#9BC362", "#CCDEA7"}};

// The upper end is left out, as the vector index draws below rely on: a range of 2 to 5 gives 2, 3
// or 4. A table cell with fewer than two numbers yields the fallback.
int Draw(const std::vector<int32_t>& range, int fallback) {
    return range.size() >= 2 ? Engine::Random::Range(range[0], range[1]) : fallback;
}

// Gives null when there are no services, so callers test the result before playing or stopping a
// sound.
SoundManager* Sounds() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->GetSoundManager() : nullptr;
}
}  // namespace

void IngameManager::Reflect(Engine::Reflector& r) {
    r.Field("taiziTop", &IngameManager::taiziTop);
    r.Field("taiziDown", &IngameManager::taiziDown);
    r.Field("deadlyStackPartMaterial", &IngameManager::deadlyStackPartMaterial);
    r.Field("bgSprites", &IngameManager::bgSprites);
    r.Field("bgImage", &IngameManager::bgImage);
    r.Field("testingLevel", &IngameManager::testingLevel);
    r.Field("reviveWaitTime", &IngameManager::reviveWaitTime);
    r.Field("stackXPosition", &IngameManager::stackXPosition);
    r.Field("firstStackYPosition", &IngameManager::firstStackYPosition);
    r.Field("stackZPosition", &IngameManager::stackZPosition);
    r.Field("stackSpace", &IngameManager::stackSpace);
    r.Field("listLevelConfig", &IngameManager::listLevelConfig);
    r.Field("centerPillarControl", &IngameManager::centerPillarControl);
    r.Field("pillarShaft", &IngameManager::pillarShaft);
    r.Field("bottomPillarTrans", &IngameManager::bottomPillarTrans);
    r.Field("sunTrans", &IngameManager::sunTrans);
    r.Field("completedLevelEffects", &IngameManager::completedLevelEffects);
    r.Field("stackColors", &IngameManager::stackColors);
    r.Field("tapToContinue", &IngameManager::tapToContinue);
}

IngameManager* IngameManager::Instance() {
    return FindInActiveScene<IngameManager>();
}

// --- set-up -----------------------------------------------------------------------------------------

void IngameManager::Start() {
    // The parts must be found first, because set-up scales the shaft, moves the base and starts
    // the pillar turning.
    FindSceneParts();
    SetUpLevel();
}

// The level's parts are separate roots of the scene; they are found by name where not set.
void IngameManager::FindSceneParts() {
    Engine::Scene* scene = GetSceneObject()->GetScene();
    if (!scene) return;
    if (!centerPillarControl)
        if (Engine::SceneObject* pillar = scene->FindRoot(kPillarName))
            centerPillarControl = pillar->GetComponent<CenterPillarController>();
    // Depends on the step above: the shaft is looked up beneath the pillar, whether that was set
    // in the scene or has just been found.
    if (!pillarShaft && centerPillarControl)
        pillarShaft = centerPillarControl->GetTransform()->Find(kShaftName);
    if (!bottomPillarTrans)
        if (Engine::SceneObject* base = scene->FindRoot(kBaseName)) bottomPillarTrans = base->GetTransform();
    if (!bgImage)
        if (Engine::SceneObject* background = scene->Find(kBackgroundPath))
            bgImage = background->GetComponent<Engine::SpriteRenderer>();
}

void IngameManager::SetUpLevel() {
    Engine::App::SetTargetFrameRate(60);
    auto* data = TorviGame::GameData::Instance();
    // Both tables are read through their rows further down, so an empty one ends the set-up here,
    // before a platform is built or the playing state entered.
    if (data->profileList.empty() || data->stageDataList.empty()) {
        Engine::Log::Error("the level needs the profile and stage tables; is the table file loaded?");
        return;
    }
    profile = data->profileList.front().get();
    bool clamped = false;
    stageData = StageRowFor(profile->Stage(), &clamped);
    if (clamped)
        Engine::Log::Warning("stage " + std::to_string(profile->Stage()) + " is past the last stage row (" +
                             std::to_string(data->stageDataList.size()) + " rows); playing the last row");
    releaseData = ReleaseRowForAds(profile->AdsCount());
    currentStageDollar = StageRowFor(profile->DollarFinishStage())->dollarReward;
    // Must be cleared before PlayingGame below, which uses it to choose between starting the music
    // and resuming it.
    isRevived_ = false;
    // Serves as a running cursor: BuildPlatforms lowers it after placing a platform.
    nextStackPosition = {stackXPosition, firstStackYPosition, stackZPosition};
    for (auto& effect : completedLevelEffects)
        if (effect) effect->GetSceneObject()->SetActive(false);
    // About half of the tries mirror the sun to the other side of its parent's origin.
    if (Engine::Random::Value() <= 0.5f && sunTrans) {
        glm::vec3 p = sunTrans->LocalPosition();
        sunTrans->SetLocalPosition({-p.x, p.y, p.z});
    }
    // Stages count from 0 and levels from 1, so stage 4 shows as level 5. A testing level replaces
    // just this number here; the layout still comes from the profile's stage row.
    currentLevel_ = testingLevel != 0 ? testingLevel : profile->Stage() + 1;
    // Only whether the list is empty matters here. With an empty list no sections are drawn and
    // the pillar is not set up.
    if (!listLevelConfig.empty()) {
        if (deadlyStackPartMaterial) deadlyStackPartMaterial->color = Engine::Color::Black();
        // The order matters: this counts the platforms, the next step turns that count into the
        // pillar's height, and BuildPlatforms then hangs them on it.
        CreateStackDatas(*stageData);
        SizePillarAndBase();
        if (centerPillarControl) {
            CenterPillarData pillar;
            if (stageData->speedRange.size() >= 2) {
                pillar.MinRotatingSpeed = float(stageData->speedRange[0]);
                pillar.MaxRotatingSpeed = float(stageData->speedRange[1]);
            }
            if (stageData->singleTime.size() >= 2) {
                pillar.MinRotatingTime = stageData->singleTime[0];
                pillar.MaxRotatingTime = stageData->singleTime[1];
            }
            centerPillarControl->OnSetup(pillar);
        }
    }
    BuildPlatforms();
    ShowBackground();
    PlayingGame();
    ReadEffectColor();
}

// Works in two passes. The first draws the number of deadly pieces for the sections, because they
// share one shape and it must have room for the largest number. The second fills in length,
// colour, deadly positions and twist. A shape draw of 3 with counts of 2, 5 and 4 gives shape 5.
void IngameManager::CreateStackDatas(const StageData& stage) {
    listStackData.clear();
    totalStack = 0;
    const int t = Engine::Random::Range(1, 11);
    std::vector<int> deadlyCounts;
    int m = 0;
    for (int i = 0; i < stage.sectionNumber; ++i) {
        deadlyCounts.push_back(Draw(stage.blackNumber, 0));
        m = std::max(m, deadlyCounts.back());
    }
    int type = std::max(t, m);
    if (type > kLastStackType) {
        Engine::Log::Error("a stage row asks for " + std::to_string(m) +
                           " deadly pieces, more than the largest "
                           "shape allows; using " +
                           std::to_string(kLastStackType));
        // Caps the shape at the largest one; the counts are cut to match in the second pass.
        type = kLastStackType;
    }
    auto* data = TorviGame::GameData::Instance();
    const GlobalConstData* constants =
        data->globalConstDataList.empty() ? nullptr : data->globalConstDataList[0].get();
    bool previousWasNormal = false;  // the first section is never short
    for (int i = 0; i < stage.sectionNumber; ++i) {
        StackData section;
        section.StackType = StackType(type);
        // A short section can only follow a normal one, so two never come in a row. Testing
        // constants here also protects the short range read just below, which is reached only when
        // IsShort is true.
        section.IsShort =
            previousWasNormal && constants && Engine::Random::Value() <= constants->shortSectionProbability;
        section.StackNumber =
            section.IsShort ? Draw(constants->shortPieceRange, 1) : Draw(stage.pieceRange, 1);
        previousWasNormal = !section.IsShort;
        section.StackColor = stackColors.empty()
                                 ? Engine::Color::White()
                                 : stackColors[Engine::Random::Range(0, int(stackColors.size()))];
        // The loop below looks for distinct indexes among 0 to type - 1, so a count above type
        // would keep it running for ever.
        const int count = std::min(deadlyCounts[i], type);
        while (int(section.ListIndexOfDeadlyPart.size()) < count) {
            const int index = Engine::Random::Range(0, type);
            if (std::find(section.ListIndexOfDeadlyPart.begin(), section.ListIndexOfDeadlyPart.end(),
                          index) == section.ListIndexOfDeadlyPart.end())
                section.ListIndexOfDeadlyPart.push_back(index);
        }
        section.StackAngle = 10;
        // Later platforms of the section turn further by this step: starting at 10 degrees, the
        // third stands at 20 or at 0.
        section.RotationChangeAmount = Engine::Random::Value() < 0.5f ? 5.0f : -5.0f;
        // This total feeds both the pillar's height and the progress ratio, so it must match the
        // platforms that get built.
        totalStack += section.StackNumber;
        listStackData.push_back(std::move(section));
    }
}

// Makes the pillar long enough for the gaps between platforms plus a fixed margin, then sets the
// base by the same height without the margin. With a spacing of 0.5, 41 platforms, a platform
// height of 0.2 and the pillar at 0, h is 20 + 0.2 + 5.5 = 25.7 and the base goes to -20.2.
void IngameManager::SizePillarAndBase() {
    PoolManager* pool = PoolManager::Instance();
    // A platform is requested only to read its height; without a pool or a platform the height
    // counts as 0.
    StackController* measured = pool ? pool->GetStackController(kMeasuredType) : nullptr;
    const float r = measured ? measured->GetYSize() : 0.0f;
    const float py = centerPillarControl ? centerPillarControl->GetTransform()->Position().y : 0.0f;
    const float h = stackSpace * float(std::max(totalStack, 1) - 1) + r + py + 5.5f;
    // Without a separate shaft the pillar object itself is scaled.
    Engine::Transform* shaft = pillarShaft
                                   ? pillarShaft.Get()
                                   : (centerPillarControl ? centerPillarControl->GetTransform() : nullptr);
    if (shaft) shaft->SetLocalScale({0.9f, h, 0.9f});
    if (bottomPillarTrans) {
        // World x and z are written back as local ones, which leaves them unchanged for a base at
        // the root of the scene, where FindSceneParts looks for it.
        const glm::vec3 world = bottomPillarTrans->Position();
        bottomPillarTrans->SetLocalPosition({world.x, -(h - 5.5f), world.z});
    }
}

// Places the platforms from the top down. The allStacks list receives them all, while
// stackControllers receives only the lower ones that start hidden, in the order in which they will
// be revealed.
void IngameManager::BuildPlatforms() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    Engine::Transform* pillar = centerPillarControl ? centerPillarControl->GetTransform() : nullptr;
    int ordinal = 0;
    for (const StackData& section : listStackData) {
        // One material is made per section and shared by its platforms; the deadly material is
        // shared by the whole level.
        auto material = Engine::Material::Create(section.StackColor, Engine::Shading::Lit);
        for (int i = 0; i < section.StackNumber; ++i) {
            StackController* stack = pool->GetStackController(section.StackType);
            if (!stack) return;
            stack->level = this;
            // The position is set before the parent, so the cursor is applied in world space and
            // not relative to the pillar.
            stack->GetTransform()->SetPosition(nextStackPosition);
            stack->GetTransform()->SetParent(pillar);
            stack->InitValues(section.StackAngle + section.RotationChangeAmount * float(i),
                              section.ListIndexOfDeadlyPart, material, deadlyStackPartMaterial);
            nextStackPosition = stack->GetTransform()->Position() - glm::vec3(0, stackSpace, 0);
            stack->GetSceneObject()->SetActive(true);
            allStacks.emplace_back(stack);
            // The ordinal counts from 1 across sections, so a threshold of 10 would leave nine
            // platforms showing.
            if (++ordinal >= kHiddenFromOrdinal) stackControllers.emplace_back(stack);
        }
    }
    // Hiding waits until the end, after the platforms have been initialised and activated.
    for (auto& hidden : stackControllers) hidden->GetSceneObject()->SetActive(false);
}

void IngameManager::ShowBackground() {
    backgroundIndex = Engine::Random::Range(0, 5);
    // With too few sprites the image keeps the one it has, while the base still takes the colours
    // of the drawn index.
    if (bgImage && backgroundIndex < int(bgSprites.size())) bgImage->SetSprite(bgSprites[backgroundIndex]);
    if (backgroundIndex > 4) return;
    if (taiziDown) taiziDown->color = *Engine::Color::Parse(kBaseColors[backgroundIndex].down);
    if (taiziTop) taiziTop->color = *Engine::Color::Parse(kBaseColors[backgroundIndex].top);
}

void IngameManager::ReadEffectColor() {
    if (!profile) return;
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    const std::string& id = profile->BallId();
    char* end = nullptr;
    // The end pointer tells a clean number from one with trailing text: "3" selects skin 3, while
    // "3a" falls back to the first.
    long index = std::strtol(id.c_str(), &end, 10);
    if (balls.empty()) return;
    // A stored id that does not parse or names no skin takes the first skin's colour.
    if (id.empty() || *end != '\0' || index < 0 || index >= long(balls.size())) index = 0;
    // A stamp colour that does not parse leaves effectColor_ as it was, and that value is still
    // passed to the ball.
    if (auto color = Engine::Color::Parse(balls[index]->stampColor)) effectColor_ = *color;
    if (PlayerController* ball = PlayerController::Instance()) {
        ball->effectColor = effectColor_;
        if (ball->meshRender) ball->meshRender->OwnMaterial().color = effectColor_;
    }
}

// --- state --------------------------------------------------------------------------------------------

void IngameManager::SetIngameState(IngameState state) {
    // Entering the current state again does nothing, so the press delay is not restarted and
    // listeners are not called twice.
    if (state == gameState_) return;
    gameState_ = state;
    // Stamped before the event is raised, so listeners already see the new state together with its
    // time.
    stateChangedAt_ = Engine::Time::GameTime();
    GameStateChanged.Raise(state);
}

void IngameManager::PlayingGame() {
    SetIngameState(IngameState::Ingame_Playing);
    // After a revive the track was paused, not stopped, so it is resumed from there.
    if (isRevived_)
        ResumeBackgroundMusic(0.5f);
    else
        PlayBackgroundMusic(0.5f);
}

// Pauses the music instead of stopping it, which lets SetContinueGame pick it up again.
void IngameManager::Revive() {
    SetIngameState(IngameState::Ingame_Revive);
    PauseBackgroundMusic(0.5f);
}

void IngameManager::SetContinueGame() {
    // Set before PlayingGame, which reads it to decide how the music comes back.
    isRevived_ = true;
    PlayingGame();
}

void IngameManager::GameOver() {
    SetIngameState(IngameState::Ingame_GameOver);
    StopBackgroundMusic(0.0f);
}

void IngameManager::CompletedLevel() {
    SetIngameState(IngameState::Ingame_CompletedLevel);
    StopBackgroundMusic(0.0f);
    if (SoundManager* sounds = Sounds()) sounds->PlayOneSound(sounds->passedLevel);
    for (auto& effect : completedLevelEffects)
        if (effect) {
            effect->GetSceneObject()->SetActive(true);
            effect->Play();
        }
    // A testing level ends here: it gives no reward and does not move the profile to another
    // stage.
    if (testingLevel != 0 || !profile) return;
    // The routine waits before it reads the profile, so its checks see the stage already advanced
    // below, while stageData still holds the row just played.
    StartRoutine(RewardSequence(this));
    profile->SetStage(profile->Stage() + 1);
    Engine::Log::Info("level complete: stage " + std::to_string(profile->Stage()));
    // Receives the stage number after the advance, so finishing stage 4 reports 5.
    if (stageCompleted) stageCompleted(profile->Stage());
}

// --- progress and queries -----------------------------------------------------------------------------

float IngameManager::GetTopYAxisOfClosestPlatform(StackController*& stackController) const {
    // Searches for the highest platform that is neither shattered nor switched off, and returns
    // its top. When none is left the pointer stays null and the base's height is returned, or 0
    // without a base.
    stackController = nullptr;
    float bestY = 0.0f;
    for (auto& stack : allStacks) {
        if (!stack || stack->IsShattered() || !stack->GetSceneObject()->ActiveInHierarchy()) continue;
        const float y = stack->GetTransform()->Position().y;
        if (!stackController || y > bestY) {
            stackController = stack.Get();
            bestY = y;
        }
    }
    if (!stackController) return bottomPillarTrans ? bottomPillarTrans->Position().y : 0.0f;
    return stackController->GetTopYAxis();
}

void IngameManager::UpdateCurrentBrokenStack() {
    // Breaking 12 of 48 platforms gives 0.25; a level without platforms reports 0 instead of
    // dividing by zero.
    currentRatio = totalStack > 0 ? float(currentBrokenStack) / float(totalStack) : 0.0f;
    if (levelProgressChanged) levelProgressChanged(currentRatio);
}

void IngameManager::OnStackBroken() {
    ++currentBrokenStack;
    UpdateCurrentBrokenStack();
}

void IngameManager::RevealNextHiddenStack() {
    while (!stackControllers.empty()) {
        // The front of the list is the highest platform still hidden. Entries whose platform is
        // gone are dropped and the search goes on, so a call reveals one platform at most.
        Engine::Ref<StackController> next = stackControllers.front();
        stackControllers.erase(stackControllers.begin());
        if (!next) continue;
        next->GetSceneObject()->SetActive(true);
        return;
    }
}

bool IngameManager::IsShowDollar(float& dollar) const {
    // The amount is written on every path, so callers can read it even when the answer is false.
    dollar = 0;
    if (!profile || !stageData || !releaseData) return false;
    DollarCheck check = CheckDollarOffer(*profile, *stageData, currentStageDollar, *releaseData);
    dollar = check.dollar;
    return check.show;
}

// --- end of the level ------------------------------------------------------------------------------

Engine::Routine IngameManager::RewardSequence(Engine::Ref<IngameManager> self) {
    // Offers money first and coins second, one after the other. The finished flag is set once, at
    // the end of the coin flight or at once when no coins are offered.
    co_await Engine::Wait(0.5f);
    if (!self) co_return;
    float dollar = 0;
    if (self->IsShowDollar(dollar) && HaveCashOut()) {
        self->rewardOffer.dollarOffered = true;
        self->rewardOffer.dollar = dollar;
        // Shared between the routine and the callback, because the popup may keep the callback
        // after this routine has ended.
        auto answered = std::make_shared<bool>(false);
        auto done = [self, dollar, answered](bool watched) {
            *answered = true;
            if (!self || !watched || !self->profile) return;
            Profile& p = *self->profile;
            // The next stage for a money offer moves on by 3 the first time and by 4 after that:
            // 0, 3, 7, 11.
            p.SetDollarFinishStage(p.DollarFinishStage() + (p.DollarFinishStage() == 0 ? 3 : 4));
            self->FlyEffects(dollar, FlyType::dollar, 0);
        };
        // With no popup attached the offer counts as declined, so the wait below ends at once and
        // nothing is credited.
        if (self->pushDollarPopup)
            self->pushDollarPopup(dollar, done);
        else
            done(false);
        // Holds the coin offer back until the money popup has been answered.
        co_await Engine::Until([answered] { return *answered; });
        if (!self) co_return;
        co_await Engine::Wait(0.5f);
        if (!self) co_return;
    }
    co_await Engine::Wait(0.5f);
    if (!self || !self->stageData || !self->profile) co_return;
    auto* data = TorviGame::GameData::Instance();
    const int cheapest =
        data->globalConstDataList.empty() || data->globalConstDataList[0]->amazonCardCoin.empty()
            ? 0
            : data->globalConstDataList[0]->amazonCardCoin[0];
    // The lowest card price, or 0 when the table lacks one, is weighed against the player's coins
    // to decide whether coins are offered.
    if (OffersCoins(self->profile->Coin(), cheapest)) {
        const int coins = int(self->stageData->coinReward);
        self->rewardOffer.coinOffered = true;
        self->rewardOffer.coins = coins;
        auto done = [self, coins](bool watched) {
            // Declining still pays the plain reward; watching doubles it, so 50 becomes 100. The
            // finished flag is left to Fly, which sets it after the coins are in.
            if (self) self->FlyEffects(0, FlyType::coin, watched ? coins * 2 : coins);
        };
        if (self->pushCoinPopup)
            self->pushCoinPopup(float(coins), done);
        else
            done(false);
    } else {
        self->rewardOffer.finished = true;
        if (self->showEndView) self->showEndView();
    }
}

void IngameManager::FlyEffects(float dollarsCount, FlyType type, int coin) {
    StartRoutine(Fly(this, dollarsCount, type, coin));
}

// The icons' flight belongs to the in-game screens; the credit follows it by the same timing.
Engine::Routine IngameManager::Fly(Engine::Ref<IngameManager> self, float dollars, FlyType type, int coin) {
    // With a flight handler attached this routine changes no balance; it only times the end of the
    // coin step. A money flight returns early because the coin step that follows closes the
    // sequence.
    if (self->flyReward) {
        self->flyReward(type, dollars, coin);
        if (type == FlyType::dollar) co_return;
        co_await Engine::Wait(kCreditAfterSeconds + 0.5f);
        if (!self) co_return;
        self->rewardOffer.finished = true;
        if (self->showEndView) self->showEndView();
        co_return;
    }
    // A counter and not a flag, since flights can overlap: a money flight lasts 2.3 seconds, and
    // the coin flight can start about 1 second after the money is accepted.
    ++self->flyRunning_;
    co_await Engine::Wait(0.3f + 1.0f + 1.0f);
    if (!self) co_return;
    --self->flyRunning_;
    if (!self->profile) co_return;
    if (type == FlyType::dollar) {
        // The amount is rounded before the addition and the sum after it, so fractions of a cent
        // do not build up in the balance.
        self->profile->SetDollar(RoundToCents(self->profile->Dollar() + RoundToCents(dollars)));
        co_return;
    }
    self->profile->SetCoin(self->profile->Coin() + coin);
    co_await Engine::Wait(0.5f);
    if (!self) co_return;
    // Set before the end view is shown, and it is what lets ContinueOnPress accept a press after a
    // completed level.
    self->rewardOffer.finished = true;
    if (self->showEndView) self->showEndView();
}

// --- music ----------------------------------------------------------------------------------------

Engine::Routine IngameManager::AfterDelay(Engine::Ref<IngameManager> self, float delay,
                                          void (IngameManager::*step)()) {
    // A delay of 0 skips the wait altogether, which the stops at the end of a try use.
    if (delay > 0) co_await Engine::Wait(delay);
    if (self) (self.Get()->*step)();
}

void IngameManager::StartMusic() {
    if (SoundManager* sounds = Sounds()) sounds->PlayMusic(sounds->background, 0.5f);
}
void IngameManager::StopMusicNow() {
    // Like the pause and resume steps, this does nothing when no background clip is set.
    if (SoundManager* sounds = Sounds(); sounds && sounds->background.audioClip) sounds->StopMusic(0.5f);
}
void IngameManager::PauseMusicNow() {
    if (SoundManager* sounds = Sounds(); sounds && sounds->background.audioClip) sounds->PauseMusic();
}
void IngameManager::ResumeMusicNow() {
    if (SoundManager* sounds = Sounds(); sounds && sounds->background.audioClip) sounds->ResumeMusic();
}
void IngameManager::PlayBackgroundMusic(float delay) {
    StartRoutine(AfterDelay(this, delay, &IngameManager::StartMusic));
}
void IngameManager::StopBackgroundMusic(float delay) {
    StartRoutine(AfterDelay(this, delay, &IngameManager::StopMusicNow));
}
void IngameManager::PauseBackgroundMusic(float delay) {
    StartRoutine(AfterDelay(this, delay, &IngameManager::PauseMusicNow));
}
void IngameManager::ResumeBackgroundMusic(float delay) {
    StartRoutine(AfterDelay(this, delay, &IngameManager::ResumeMusicNow));
}

// --- stand-in for the in-game screens: a press after the end of a try starts the next one --------------

void IngameManager::Update() {
    ContinueOnPress();
}

void IngameManager::ContinueOnPress() {
    if (!tapToContinue || gameState_ == IngameState::Ingame_Playing) return;
    if (Engine::Time::GameTime() - stateChangedAt_ < kContinueAfterSeconds) return;
    // A completed level waits for the rewards to finish; loading earlier would cut off a flight
    // before its credit. Testing levels start no rewards, so they are let through.
    if (gameState_ == IngameState::Ingame_CompletedLevel && testingLevel == 0 && !rewardOffer.finished)
        return;
    // A press that lands on a UI element belongs to that element and does not start the next try.
    if (!Engine::Input::PointerDown() || Engine::EventSystem::RaycastAt(Engine::Input::PointerPosition()))
        return;
    if (gameState_ == IngameState::Ingame_Revive) ServicesManager::ResetLevel();  // declining the revive
    Engine::Scenes::Load(kLevelScene);
}
