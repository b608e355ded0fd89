#pragma once
// Tweens: making tweens and managing the tween system (see engine/tween/Tween.h for how a tween plays
// and ends, engine/tween/Sequence.h for timelines).
//
//   Tweens::Scale(view, 1.0f, 0.3f)->SetEase(Ease::OutBack);
//   Tweens::AnchorPosY(podium, 340, 1);
//   Tweens::LocalRotate(disc, {0, 0, 360}, 1, RotateMode::Beyond360)->SetRelative()->SetEase(Ease::InBack);
//   Tweens::Float(start, end, 1, [label](float v) { ... })->SetLink(label);
//
// Every factory returns a tween that plays from the next tween step with the default ease (OutQuad
// unless changed; punches and sequences play linearly). Units: world units for plain transforms and
// reference pixels for rect transforms, degrees, seconds. A tween is killed with its target: the
// transform or component it animates.
//
// The tween system of a world is installed by Install (the program and test fixtures call it; the
// first tween made in a world without one installs it too) and goes away with its world.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweenable.h"

namespace Engine {

class World;
class Transform;
class RectTransform;

// Shortest turns the least way from the current to the target rotation (a turn of 360 degrees does
// nothing); Beyond360 turns through the Euler angles as given, so 0 to 720 about z spins twice.
enum class RotateMode { Shortest, Beyond360 };

namespace Tweens {

// --- the tween system -------------------------------------------------------------------------------
// Adds the tween step to `world`'s PostUpdate phase (once per world).
void Install(World& world);
// The ease of tweens made from now on (OutQuad at the start of each world).
void SetDefaultEase(Ease ease);
Ease DefaultEase();
// Hands a tween made by hand (a PropertyTween, say) to the tween system, which plays it.
TweenPtr Adopt(TweenPtr tween);
// Ends every tween that animates `target` or is linked to it, or to one of its components when it is
// a scene object (sequences that contain such a tween included); returns how many ended.
int Kill(const Object* target, Completion completion = Completion::Skip);
bool IsTweening(const Object* target);
// Tweens that have not ended yet.
int ActiveCount();

// --- transforms: world position, local position, anchored position ---------------------------------
TweenPtr Move(Transform* transform, glm::vec3 to, float duration);
TweenPtr MoveX(Transform* transform, float to, float duration);
TweenPtr MoveY(Transform* transform, float to, float duration);
TweenPtr MoveZ(Transform* transform, float to, float duration);
TweenPtr LocalMove(Transform* transform, glm::vec3 to, float duration);
TweenPtr LocalMoveX(Transform* transform, float to, float duration);
TweenPtr LocalMoveY(Transform* transform, float to, float duration);
TweenPtr LocalMoveZ(Transform* transform, float to, float duration);
TweenPtr AnchorPos(RectTransform* rect, glm::vec2 to, float duration);
TweenPtr AnchorPosX(RectTransform* rect, float to, float duration);
TweenPtr AnchorPosY(RectTransform* rect, float to, float duration);

// --- rotation (Euler degrees, applied z, then x, then y) and scale ----------------------------------
TweenPtr Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration,
                RotateMode mode = RotateMode::Shortest);
TweenPtr LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
TweenPtr Scale(Transform* transform, glm::vec3 to, float duration);
TweenPtr Scale(Transform* transform, float uniform, float duration);

// --- punches (engine/tween/Punch.h): local position, local scale, local Euler angles ---------------
TweenPtr PunchPosition(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenPtr PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
TweenPtr PunchRotation(Transform* transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                       float elasticity = 1.0f);

// --- colour-bearing and filled components (engine/tween/Tweenable.h) ------------------------------
TweenPtr Color(ColorTweenable* target, glm::vec4 to, float duration);
// Only the alpha changes.
TweenPtr Fade(ColorTweenable* target, float alpha, float duration);
TweenPtr FillAmount(FillTweenable* target, float amount, float duration);

// --- virtual values ---------------------------------------------------------------------------------
// Calls `setter` with values from `from` to `to`. It has no target: link it to the object the setter
// reaches (SetLink) so that it ends with it.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
// Any value read by `get` and written by `set` (float, glm vectors, glm::quat).
template <class T>
TweenPtr To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    return Adopt(std::make_shared<PropertyTween<T>>(nullptr, std::move(get), std::move(set), end, duration,
                                                    DefaultEase()));
}

// --- timelines --------------------------------------------------------------------------------------
SequencePtr MakeSequence();

}  // namespace Tweens
}  // namespace Engine
