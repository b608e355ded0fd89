/*
 * Drives the ball of a level: it bounces on the topmost platform, breaks platforms while the
 * player holds, and dies on a deadly piece. Update picks the frame's path from playerState_ and
 * the level's isHome; PlayStep gates the press, moves the ball, tests for contact and records the
 * touch last, so a press acts from the next frame. The platform below is cached in
 * closestStackControl, closestYAxis and closestKnown_ and forgotten after a break. Contact chooses
 * between bounce, break, death and finish, and the level's GameStateChanged brings the ball to
 * life.
 */
#include "arcade/PlayerController.h"

#include <cstdlib>

#include "arcade/EffectManager.h"
#include "arcade/IngameManager.h"
#include "arcade/LevelRewards.h"
#include "arcade/SceneLookup.h"
#include "arcade/ServicesManager.h"
#include "arcade/ShareManager.h"
#include "arcade/SoundManager.h"
#include "arcade/StackController.h"
#include "arcade/StackPartController.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "framework/AudioManager.h"
#include "framework/TorviGameData.h"
#include "ui/ContextManager.h"

namespace {
// Measured from the ball's bottom to the platform's top. A negative distance counts too, so a fall
// that crosses the top within one frame still lands.
constexpr float kContactDistance = 0.1f;
constexpr float kSkippedPlatformDistance = 5.0f;
constexpr const char* kBackTag = "back";
constexpr const char* kBaseName = "BottomPillar";

SoundManager* Sounds() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->GetSoundManager() : nullptr;
}

void Vibrate(TorviGame::VibrateLevel level) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->Vibrate(level);
}

void PlaySound(SoundClip SoundManager::*clip) {
    if (SoundManager* sounds = Sounds()) sounds->PlayOneSound(sounds->*clip);
}

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void PlayerController::Reflect(Engine::Reflector& r) {
    r.Field("jumpUpVelocity", &PlayerController::jumpUpVelocity);
    r.Field("fallDownVelocity", &PlayerController::fallDownVelocity);
    r.Field("minScale", &PlayerController::minScale);
    r.Field("maxScale", &PlayerController::maxScale);
    r.Field("scalingFactor", &PlayerController::scalingFactor);
    r.Field("timeCountToEnableImmortalMode", &PlayerController::timeCountToEnableImmortalMode);
    r.Field("immortalModeTime", &PlayerController::immortalModeTime);
    r.Field("maxHeight", &PlayerController::maxHeight);
    r.Field("playerSpeed", &PlayerController::playerSpeed);
    r.Field("playerImage", &PlayerController::playerImage);
    r.Field("meshRender", &PlayerController::meshRender);
    r.Field("trailEffect", &PlayerController::trailEffect);
    r.Field("explodeEffect", &PlayerController::explodeEffect);
    r.Field("fireEffect", &PlayerController::fireEffect);
    r.Field("dollarsEffect", &PlayerController::dollarsEffect);
    r.Field("diZuoTrs", &PlayerController::diZuoTrs);
}

PlayerController* PlayerController::Instance() {
    return FindInActiveScene<PlayerController>();
}

// --- lifecycle ------------------------------------------------------------------------------------

void PlayerController::Awake() {
    // Prepare lasts until the level announces Ingame_Playing; meanwhile PlayStep still bounces the
    // ball, but RecordTouch takes no press.
    playerState_ = PlayerState::Player_Prepare;
    isImmortal = false;
    if (explodeEffect) SetShown(explodeEffect->GetSceneObject(), false);
    if (fireEffect) SetShown(fireEffect->GetSceneObject(), false);
    SetBallImage();
}

void PlayerController::OnEnable() {
    if (!level_) level_ = IngameManager::Instance();
    // A subscription_ of 0 means not subscribed, so enabling twice adds no second handler. The
    // lambda captures this, which is why OnDisable has to unsubscribe.
    if (level_ && subscription_ == 0)
        subscription_ = level_->GameStateChanged.Subscribe([this](IngameState s) { OnGameStateChanged(s); });
}

void PlayerController::OnDisable() {
    if (level_ && subscription_ != 0) level_->GameStateChanged.Unsubscribe(subscription_);
    subscription_ = 0;
}

void PlayerController::SetBallImage() {
    auto* data = TorviGame::GameData::Instance();
    if (data->profileList.empty() || !playerImage) return;
    const std::string& id = data->profileList.front()->BallId();
    char* end = nullptr;
    // "3" picks index 3, while "3x" leaves end on the x and falls back to 0. A number too large
    // for long also fails the range test below.
    long index = std::strtol(id.c_str(), &end, 10);
    auto* settings = TorviGame::TorviGameData::Instance();
    auto* knives = settings ? settings->spriteCollectionConfig.GetSpriteList("knife") : nullptr;
    if (!knives || knives->empty()) return;
    // A stored id that does not parse or names no skin wears the first skin.
    if (id.empty() || *end != '\0' || index < 0 || index >= long(knives->size())) index = 0;
    playerImage->SetSprite((*knives)[index]);
}

void PlayerController::OnGameStateChanged(IngameState state) {
    if (state == IngameState::Ingame_Playing)
        EnterLiving();
    else if (state == IngameState::Ingame_CompletedLevel)
        playerState_ = PlayerState::Player_CompletedLevel;
}

void PlayerController::EnterLiving() {
    playerState_ = PlayerState::Player_Living;
    if (!hasTarget_) {
        // The camera measures its distance from the first platform's top, so it starts still.
        StackController* first = nullptr;
        if (level_) targetY_ = level_->GetTopYAxisOfClosestPlatform(first);
        hasTarget_ = true;
    }
    // The rest restores a ball after a death, so the level must already report IsRevived when it
    // announces Ingame_Playing. A first start stops here and keeps its present position.
    if (!level_ || !level_->IsRevived()) return;
    SetBallShown(true);
    if (explodeEffect) SetShown(explodeEffect->GetSceneObject(), false);
    if (fireEffect) SetShown(fireEffect->GetSceneObject(), false);
    if (trailEffect) {
        SetShown(trailEffect.Get(), true);
        if (auto* trail = trailEffect->GetComponent<Engine::TrailRenderer>()) trail->Clear();
    }
    currentTimeCount = 0;
    glm::vec3 p = GetTransform()->Position();
    // lastSavedYPos is the top of the platform that killed the ball, stored by Contact before Die.
    GetTransform()->SetPosition({p.x, lastSavedYPos, p.z});
}

// --- per frame --------------------------------------------------------------------------------------

void PlayerController::Update() {
    if (playerState_ == PlayerState::Player_Died) return;
    if (playerState_ == PlayerState::Player_CompletedLevel) {
        if (!diZuoTrs)
            if (Engine::Scene* scene = Engine::Scenes::Active())
                if (Engine::SceneObject* base = scene->FindRoot(kBaseName)) diZuoTrs = base->GetTransform();
        if (diZuoTrs) IdleBounce(diZuoTrs->Position().y + 1.0f);
        return;
    }
    if (level_ && level_->isHome) {
        StackController* top = nullptr;
        IdleBounce(level_->GetTopYAxisOfClosestPlatform(top));
        closestKnown_ = false;  // play looks the platform under the ball up afresh
        return;
    }
    PlayStep();
}

void PlayerController::IdleBounce(float target) {
    const float dt = Engine::Time::DeltaTime();
    if (isFirstInBallSprots) {
        currentJumpVelocity = 20;
        isFirstInBallSprots = false;
    }
    Engine::Transform* t = GetTransform();
    // Displacement under constant acceleration, v*dt + a*dt*dt/2, scaled by playerSpeed. With v
    // 20, a -80, dt 0.02 and speed 1 the step is 0.4 - 0.016 = 0.384.
    moveHeight = playerSpeed * (currentJumpVelocity * dt + fallDownVelocity * dt * dt * 0.5f);
    glm::vec3 p = t->Position() + glm::vec3(0, moveHeight, 0);
    // The ceiling uses the target known before this call, since closestYAxis is updated further
    // down. A velocity of -1 turns the rise into a fall at once.
    if (p.y > closestYAxis + maxHeight) {
        p.y = closestYAxis + maxHeight;
        currentJumpVelocity = -1;
    }
    t->SetPosition(p);
    if (currentJumpVelocity < fallDownVelocity)
        currentJumpVelocity = fallDownVelocity;
    else
        currentJumpVelocity += fallDownVelocity * dt;
    closestYAxis = target;
    closestKnown_ = true;
    if (currentJumpVelocity >= 0) {
        GrowScale(dt);
        return;
    }
    ShrinkScale(dt);
    if (BallBottom() - closestYAxis <= kContactDistance) {
        targetY_ = closestYAxis;
        PlaySound(&SoundManager::jump);
        Vibrate(TorviGame::VibrateLevel::Light);
        currentJumpVelocity = 20;
    }
}

// Whether the frame goes on: presses that began on the UI or under a popup are ignored; one that began
// on an element tagged "back" freezes the ball until it ends.
bool PlayerController::PressGate() {
    if (Engine::Input::PointerDown()) {
        Engine::SceneObject* selected = Engine::EventSystem::CurrentSelected();
        if (selected && selected->Tag() == kBackTag) isMouseDown = true;
        ignoredPress_ = Engine::EventSystem::RaycastAt(Engine::Input::PointerPosition()) != nullptr ||
                        TorviGame::ContextManager::Instance()->HaveActiveWindow();
    }
    // The release frame passes the gate, so that RecordTouch at the end of PlayStep sees the
    // release and clears the touch.
    if (Engine::Input::PointerUp()) {
        isMouseDown = false;
        return true;
    }
    return !isMouseDown;
}

void PlayerController::PlayStep() {
    if (!PressGate()) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = GetTransform();
    moveHeight = playerSpeed * (currentJumpVelocity * dt + fallDownVelocity * dt * dt * 0.5f);
    glm::vec3 p = t->Position() + glm::vec3(0, moveHeight, 0);
    // After a break closestYAxis holds the placeholder -1, so the ceiling applies only once a
    // platform has been looked up.
    if (closestKnown_ && p.y > closestYAxis + maxHeight) {
        p.y = closestYAxis + maxHeight;
        currentJumpVelocity = -1;
    }
    t->SetPosition(p);

    if (isTouchingScreen) {
        const float steady = fallDownVelocity * 0.25f;
        // Holding caps the velocity at a quarter of fallDownVelocity: with -80, a ball rising at
        // 20 goes to -20 at once, while one already at -60 keeps its speed. No gravity is added on
        // this path.
        if (currentJumpVelocity > steady) currentJumpVelocity = steady;
    } else {
        // fallDownVelocity serves as both acceleration and speed limit. The limit is tested before
        // adding: with -80 and dt 0.02, -79 becomes -80.6 and is set back to -80 on the next
        // frame.
        if (currentJumpVelocity < fallDownVelocity)
            currentJumpVelocity = fallDownVelocity;
        else
            currentJumpVelocity += fallDownVelocity * dt;
        if (!closestKnown_) LookUpClosest();
        // A ball more than 5 units under the platform's top, for instance after a long frame, is
        // put back on it: with the top at 10, y 4.9 becomes 10.
        if (t->Position().y < closestYAxis - kSkippedPlatformDistance) {
            glm::vec3 q = t->Position();
            t->SetPosition({q.x, closestYAxis, q.z});
        }
        if (dollarsEffect && dollarsEffect->IsPlaying()) StartRoutine(CloseDollarEffect(this));
    }

    if (currentJumpVelocity >= 0) {
        GrowScale(dt);
    } else {
        ShrinkScale(dt);
        if (!closestKnown_) LookUpClosest();
        // Tested only while falling, so the upward velocity set by a bounce carries the ball away
        // before another contact can count.
        if (BallBottom() - closestYAxis <= kContactDistance) Contact();
    }
    RecordTouch();
}

void PlayerController::RecordTouch() {
    if (Engine::Input::PointerUp()) ignoredPress_ = false;
    if (playerState_ != PlayerState::Player_Living) return;
    if ((Engine::Input::PointerDown() || Engine::Input::PointerHeld()) && !ignoredPress_)
        isTouchingScreen = true;
    if (Engine::Input::PointerUp() && isTouchingScreen) isTouchingScreen = false;
}

void PlayerController::LookUpClosest() {
    // The out value stays null when no intact platform is left; closestYAxis is then the base's Y,
    // and Contact reads the null as the landing on the base.
    StackController* closest = nullptr;
    closestYAxis = level_ ? level_->GetTopYAxisOfClosestPlatform(closest) : 0.0f;
    closestStackControl = closest;
    closestKnown_ = true;
}

StackPartController* PlayerController::PieceUnder() const {
    StackController* stack = closestStackControl.Get();
    if (!stack && level_) level_->GetTopYAxisOfClosestPlatform(stack);
    return stack ? stack->GetClosestStackPartController(GetTransform()->Position()) : nullptr;
}

// --- contact --------------------------------------------------------------------------------------

void PlayerController::Contact() {
    if (!closestStackControl) {  // no platform left: the base
        currentJumpVelocity = jumpUpVelocity;
        // The state changes before CompletedLevel is called, and Update then uses IdleBounce, so
        // the finish is reported once. In Player_Prepare the ball only jumps.
        if (playerState_ == PlayerState::Player_Living) {
            playerState_ = PlayerState::Player_CompletedLevel;
            if (level_) level_->CompletedLevel();
            glm::vec3 p = GetTransform()->Position();
            GetTransform()->SetPosition({p.x, closestYAxis + 1.0f, p.z});
        }
        StopDollarEffect();
        return;
    }
    targetY_ = closestYAxis;
    // An immortal ball that is held skips the piece check, so deadly pieces break as well, and it
    // adds no charge.
    if (isImmortal && isTouchingScreen) {
        BreakPlatform();
        Vibrate(TorviGame::VibrateLevel::Medium);
    } else if (!isTouchingScreen) {
        // Each bounce drains twice the frame's time from the charge, stopping at 0: 0.50 at dt
        // 0.02 becomes 0.46. While immortal, the routine holds the charge at 0 itself.
        if (!isImmortal)
            currentTimeCount = std::clamp(currentTimeCount - 2.0f * Engine::Time::DeltaTime(), 0.0f,
                                          timeCountToEnableImmortalMode);
        Bounce();
        // Returns with the platform still cached, since it is intact. A break or a death goes on
        // to forget it, so the next fall looks up afresh.
        return;
    } else {
        StackPartController* piece =
            closestStackControl->GetClosestStackPartController(GetTransform()->Position());
        if (piece && piece->IsDeadlyPart()) {
            lastSavedYPos = closestYAxis;
            Die();
        } else {
            Charge();
            BreakPlatform();
            Vibrate(TorviGame::VibrateLevel::Light);
        }
    }
    closestStackControl = nullptr;
    closestYAxis = -1;
    closestKnown_ = false;
}

void PlayerController::BreakPlatform() {
    // The second argument grows with the level's currentRatio: 1.5 at a ratio of 0.5, and 1.0
    // without a level.
    if (SoundManager* sounds = Sounds())
        sounds->PlayBreakSound(sounds->normalBreakStack, 1.0f + (level_ ? level_->currentRatio : 0.0f));
    DollarSparkleCheck();
    closestStackControl->ShatterAllParts();
    if (level_) level_->RevealNextHiddenStack();
}

void PlayerController::Charge() {
    // Runs once per platform broken by a held, mortal ball, so each break adds one frame's time
    // and the frames between add nothing. At dt 0.02 a threshold of 0.2 takes about ten breaks.
    currentTimeCount += Engine::Time::DeltaTime();
    if (currentTimeCount >= timeCountToEnableImmortalMode) {
        currentTimeCount = timeCountToEnableImmortalMode;
        if (!isImmortal) StartRoutine(ImmortalMode(this));
    }
}

void PlayerController::Bounce() {
    PlaySound(&SoundManager::jump);
    Vibrate(TorviGame::VibrateLevel::Light);
    currentJumpVelocity = jumpUpVelocity;
    Splash();
}

void PlayerController::Splash() {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    const glm::vec3 p = GetTransform()->Position();
    // Lifted 0.05 above the top so the splash does not lie in the platform's surface. Bounce runs
    // only after Contact has found a platform, so closestStackControl is set here.
    const glm::vec3 at{p.x, closestYAxis + 0.05f, p.z};
    effects->CreateSplashesTextureEffect(at, effectColor, closestStackControl->GetTransform());
    effects->CreateSplashesDustEffect(at);
}

void PlayerController::DollarSparkleCheck() {
    float dollar = 0;
    if (!HaveCashOut() || !level_ || !level_->IsShowDollar(dollar)) return;
    if (dollarsEffect) {
        SetShown(dollarsEffect->GetSceneObject(), true);
        dollarsEffect->Play();
    }
    PlaySound(&SoundManager::dollar);
}

void PlayerController::StopDollarEffect() {
    if (dollarsEffect) dollarsEffect->Stop();
}

Engine::Routine PlayerController::CloseDollarEffect(Engine::Ref<PlayerController> self) {
    // PlayStep starts this on untouched frames while the effect plays. The touch is read again
    // after the wait, since a hold begun in those two seconds keeps the sparkle going.
    co_await Engine::Wait(2.0f);
    if (self && !self->isTouchingScreen) self->StopDollarEffect();
}

// --- scale ----------------------------------------------------------------------------------------

void PlayerController::GrowScale(float dt) {
    glm::vec3 s = GetTransform()->LocalScale();
    // Only x changes: the ball widens while rising and ShrinkScale narrows it while falling. With
    // a maximum of 1, 0.99 plus a step of 0.03 gives 1.
    s.x = s.x < maxScale ? std::min(maxScale, s.x + scalingFactor * dt) : maxScale;
    GetTransform()->SetLocalScale(s);
}

void PlayerController::ShrinkScale(float dt) {
    glm::vec3 s = GetTransform()->LocalScale();
    s.x = s.x > minScale ? std::max(minScale, s.x - scalingFactor * dt) : minScale;
    GetTransform()->SetLocalScale(s);
}

float PlayerController::BallBottom() const {
    const float half = meshRender ? meshRender->WorldBounds().extents.y : 0.0f;
    return GetTransform()->Position().y - half;
}

void PlayerController::SetBallShown(bool shown) {
    if (meshRender) meshRender->SetEnabled(shown);
    if (playerImage) playerImage->SetEnabled(shown);
}

// --- immortal mode and death ------------------------------------------------------------------------

Engine::Routine PlayerController::ImmortalMode(Engine::Ref<PlayerController> self) {
    self->isImmortal = true;
    if (self->fireEffect) {
        SetShown(self->fireEffect->GetSceneObject(), true);
        self->fireEffect->Play();
    }
    PlaySound(&SoundManager::fire);
    self->immortalLeft_ = self->immortalModeTime;
    while (self->immortalLeft_ > 0) {
        self->currentTimeCount = 0;
        co_await Engine::NextFrame();
        // The component may be destroyed during a wait, so self is tested before its members are
        // read again.
        if (!self) co_return;
        self->immortalLeft_ -= Engine::Time::DeltaTime();
    }
    self->immortalLeft_ = 0;
    self->isImmortal = false;
    self->currentTimeCount = 0;
    if (self->fireEffect) self->fireEffect->Stop(Engine::WithChildren::Yes);
    co_await Engine::Wait(1.0f);
    // The object stays active for a second after Stop so that particles already emitted can fade.
    // If a new immortal mode has started by then, its fire must stay visible.
    if (self && self->fireEffect && !self->isImmortal) SetShown(self->fireEffect->GetSceneObject(), false);
}

void PlayerController::Die() {
    StartRoutine(DeathSequence(this));
}

Engine::Routine PlayerController::DeathSequence(Engine::Ref<PlayerController> self) {
    self->playerState_ = PlayerState::Player_Died;
    PlaySound(&SoundManager::playerDied);
    ShareManager* share =
        ServicesManager::Instance() ? ServicesManager::Instance()->GetShareManager() : nullptr;
    if (share) share->CreateScreenshot();
    // Update no longer reaches RecordTouch for a dead ball, so a release during the death would be
    // missed and a revived ball would start as if held.
    self->isTouchingScreen = false;
    self->SetBallShown(false);
    if (self->explodeEffect) {
        SetShown(self->explodeEffect->GetSceneObject(), true);
        self->explodeEffect->Play();
    }
    if (self->trailEffect) SetShown(self->trailEffect.Get(), false);
    self->currentTimeCount = 0;
    if (share) share->CreateScreenshot();
    co_await Engine::NextFrame();
    if (!self || !self->level_) co_return;
    // The level hears of the death one frame later. One that has already been revived goes to
    // GameOver; otherwise Revive is called.
    if (self->level_->IsRevived())
        self->level_->GameOver();
    else
        self->level_->Revive();
}
