#pragma once
// PlayerController: the ball. It bounces on the topmost platform of the spinning stack; while the
// player holds the screen it sinks at a steady speed and smashes every platform it lands on, unless
// the piece under it is deadly, which kills it. A quick run of breaks charges the immortal mode, in
// which everything breaks. With no platform left the ball lands on the base and the level is done.
//
// Motion is integrated by hand each frame from a vertical velocity (positive = up); the ball never
// uses the physics engine. A press counts from the frame after it began and only while the ball is
// living; a press that began on a UI element, or while a popup is up, never drives the ball (one on
// an element tagged "back" also freezes it until it ends).
//
// Lifetime: one ball per level scene; it follows the level's GameStateChanged while it is enabled.
#include <memory>

#include "arcade/GameEvent.h"
#include "arcade/IngameState.h"
#include "arcade/PlayerState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class Reflector;
class Routine;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace Engine
class IngameManager;
class StackController;
class StackPartController;

class PlayerController : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);
    // The ball of the active scene, or nullptr.
    static PlayerController* Instance();

    // --- tuning, set on the scene object ---
    float jumpUpVelocity = 15;
    float fallDownVelocity = -60;
    float minScale = 0.85f;
    float maxScale = 1.25f;
    float scalingFactor = 2;
    float timeCountToEnableImmortalMode = 0.3f;
    float immortalModeTime = 3;
    float maxHeight = 3;
    float playerSpeed = 0.1f;

    // --- scene references ---
    Engine::Ref<Engine::SpriteRenderer> playerImage;
    Engine::Ref<Engine::MeshRenderer> meshRender;
    Engine::Ref<Engine::SceneObject> trailEffect;
    Engine::Ref<Engine::ParticleSystem> explodeEffect, fireEffect, dollarsEffect;
    Engine::Ref<Engine::Transform> diZuoTrs;

    // --- run-time state ---
    float currentJumpVelocity = 0;
    float moveHeight = 0;
    Engine::Ref<StackController> closestStackControl;
    float closestYAxis = -1;
    float lastSavedYPos = 0;
    float currentTimeCount = 0;
    bool isTouchingScreen = false;
    bool isImmortal = false;
    bool isMouseDown = false;
    bool isFirstInBallSprots = true;
    Engine::Color effectColor = Engine::Color::White();

    PlayerState GetPlayerState() const { return playerState_; }
    float TargetY() const { return targetY_; }
    bool HasTarget() const { return hasTarget_; }
    float ImmortalModeTime() const { return immortalModeTime; }
    float ImmortalTimeLeft() const { return immortalLeft_; }
    // The piece under the ball now (nearest piece of the platform it heads for), or nullptr.
    StackPartController* PieceUnder() const;

    void SetBallImage();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStateChanged(IngameState state);
    void EnterLiving();
    void IdleBounce(float targetY);
    void PlayStep();
    bool PressGate();
    void RecordTouch();
    void LookUpClosest();
    void Contact();
    void BreakPlatform();
    void Charge();
    void Bounce();
    void Splash();
    void DollarSparkleCheck();
    void StopDollarEffect();
    void Die();
    void GrowScale(float dt);
    void ShrinkScale(float dt);
    float BallBottom() const;
    void SetBallShown(bool shown);
    static Engine::Routine ImmortalMode(Engine::Ref<PlayerController> self);
    static Engine::Routine DeathSequence(Engine::Ref<PlayerController> self);
    static Engine::Routine CloseDollarEffect(Engine::Ref<PlayerController> self);

    PlayerState playerState_ = PlayerState::Player_Prepare;
    float targetY_ = 0;
    bool hasTarget_ = false;
    bool closestKnown_ = false;
    bool ignoredPress_ = false;  // a press that began on the UI or under a popup
    float immortalLeft_ = 0;
    Engine::Ref<IngameManager> level_;
    GameEvent<IngameState>::Token subscription_ = 0;
};
