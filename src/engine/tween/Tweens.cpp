/*
 * Builds tweens from lambdas that read and write one property, and forwards the global tween calls
 * to the runner of the running world. A factory with a target checks it, wraps the property in a
 * getter and a setter and hands them to Make or Punch, which allocate through New and register
 * through Adopt. The runner then shares ownership, so a caller may drop the returned pointer and
 * the tween still plays. The runner is looked up afresh instead of being cached, and that lookup
 * installs one in a world that lacks it. Without a running world the factories return a tween that
 * has already ended.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TweenRunner.h"

namespace Engine::Tweens {
namespace {
// Which coordinates a tween reads and writes. Its getter and setter must use the same one, or a
// value read in one frame would be written back in another.
enum class Space { World, Local };

// Euler degrees in the transform's order (z, then x, then y) and back; reading angles back this way
// returns the angles that were set, which rotation tweens in Beyond360 mode rely on.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    // The angles are passed as y, x, z because the matrix is the product Y * X * Z, which turns a
    // vector about z first. EulerFromQuat takes them out in the same order, so change both
    // together.
    glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

// The angles come out of arc tangents and so lie within half a turn either way: 270 about z reads
// back as -90, the same orientation.
glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

// A new tween from the running world's pool (no world: from the heap, as it will not play).
template <class T, class... Args>
std::shared_ptr<T> New(Args&&... args) {
    if (TweenRunner* runner = TweenRunner::Current())
        return runner->Pool().Make<T>(std::forward<Args>(args)...);
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// Callers name T explicitly, as it cannot be deduced from a lambda through std::function. The
// default ease is read here, so a later SetDefaultEase leaves this tween as it is.
template <class T>
TweenPtr Make(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
              float duration) {
    return Adopt(New<PropertyTween<T>>(target, std::move(get), std::move(set), end, duration, DefaultEase()));
}

// A tween that has already ended, for calls without a target: awaiting it does not hang.
TweenPtr Missing(const char* factory) {
    Log::Error(std::string("Tweens::") + factory + " was given no target; nothing will be animated");
    // Getter and setter are null, and the tween skips Adopt, so no runner steps it. Callers still
    // get a real object and can chain settings on it without a null check.
    auto tween = std::make_shared<PropertyTween<float>>(nullptr, nullptr, nullptr, 0.0f, 0.0f, Ease::Linear);
    TweenRunner::Discard(*tween);
    return tween;
}

glm::vec3 PositionIn(const Transform* t, Space space) {
    return space == Space::World ? t->Position() : t->LocalPosition();
}

void SetPositionIn(Transform* t, Space space, const glm::vec3& p) {
    if (space == Space::World)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

// The name is that of the public factory, so that the error for a null transform names the call
// the game made. The lambdas keep the raw pointer; giving the same transform as the target ties
// the tween's life to it.
TweenPtr MoveIn(const char* name, Transform* t, Space space, glm::vec3 to, float duration) {
    if (!t) return Missing(name);
    return Make<glm::vec3>(
        t, [t, space] { return PositionIn(t, space); },
        [t, space](const glm::vec3& p) { SetPositionIn(t, space, p); }, to, duration);
}

// One coordinate only, so that moves along different axes can run side by side.
TweenPtr MoveAxis(const char* name, Transform* t, Space space, int axis, float to, float duration) {
    if (!t) return Missing(name);
    return Make<float>(
        t, [t, space, axis] { return PositionIn(t, space)[axis]; },
        [t, space, axis](const float& v) {
            // The whole position is read again at each write, so the other two coordinates keep
            // what other tweens did to them. With x going to 5 while another move has brought y to
            // 3, (4, 3, 0) becomes (5, 3, 0).
            glm::vec3 p = PositionIn(t, space);
            p[axis] = v;
            SetPositionIn(t, space, p);
        },
        to, duration);
}

// The two-dimensional counterpart of MoveAxis: axis must be 0 or 1, as the anchored position has
// no z. It also reads the position anew before changing its one coordinate.
TweenPtr AnchorAxis(const char* name, RectTransform* rect, int axis, float to, float duration) {
    if (!rect) return Missing(name);
    return Make<float>(
        rect, [rect, axis] { return rect->AnchoredPosition()[axis]; },
        [rect, axis](const float& v) {
            glm::vec2 p = rect->AnchoredPosition();
            p[axis] = v;
            rect->SetAnchoredPosition(p);
        },
        to, duration);
}

TweenPtr RotateIn(const char* name, Transform* t, Space space, glm::vec3 euler, float duration,
                  RotateMode mode) {
    if (!t) return Missing(name);
    // Both lambdas are copied into the tween's own getter and setter, so nothing refers to this
    // function's locals once it has returned.
    auto read = [t, space] { return space == Space::World ? t->Rotation() : t->LocalRotation(); };
    auto write = [t, space](const glm::quat& q) {
        if (space == Space::World)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
    };
    // Interpolating degrees keeps whole turns. From 0 to 720 about z, a quarter of the way is 180
    // and three quarters is 540; only the write turns them into an orientation.
    if (mode == RotateMode::Beyond360)
        return Make<glm::vec3>(
            t, [read] { return EulerFromQuat(read()); },
            [write](const glm::vec3& e) { write(QuatFromEuler(e)); }, euler, duration);
    // The end angles become a quaternion before the tween starts, so whole turns in them are lost:
    // 450 about z ends where 90 does.
    return Make<glm::quat>(t, read, write, QuatFromEuler(euler), duration);
}

// Callers build their lambdas before the null check here, which is fine because capturing a null
// transform does not use it. The default ease is not passed on, unlike in Make, and the shape is
// computed once from duration, vibrato and elasticity.
TweenPtr Punch(const char* name, Transform* t, std::function<glm::vec3()> get,
               std::function<void(const glm::vec3&)> set, glm::vec3 punch, float duration, int vibrato,
               float elasticity) {
    if (!t) return Missing(name);
    return Adopt(New<PunchTween>(t, std::move(get), std::move(set), punch, duration,
                                 PunchShape::For(duration, vibrato, elasticity)));
}
}  // namespace

// --- the tween system -----------------------------------------------------------------------------

void Install(World& world) {
    TweenRunner::Install(world);
}

// Without a running world this does nothing, and the ease is not remembered for a world started
// later.
void SetDefaultEase(Ease ease) {
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetDefaultEase(ease);
}

Ease DefaultEase() {
    TweenRunner* runner = TweenRunner::Current();
    // The fallback repeats the ease a new runner starts with; keep the two equal.
    return runner ? runner->DefaultEase() : Ease::OutQuad;
}

TweenPtr Adopt(TweenPtr tween) {
    // Null passes straight through, with no error logged.
    if (!tween) return tween;
    if (TweenRunner* runner = TweenRunner::Current()) {
        runner->Adopt(tween);
    } else {
        Log::Error("tweens play only while an engine world runs; this one was ended at once");
        // No runner would ever step this tween, so it is ended as killed before the caller gets it
        // back.
        TweenRunner::Discard(*tween);
    }
    return tween;
}

int Kill(const Object* target, Completion completion) {
    TweenRunner* runner = TweenRunner::Current();
    // A null target matches nothing and gives 0. The runner tests only tweens without a parent, so
    // a sequence counts as one however many matching tweens it holds.
    return runner && target ? runner->Kill(target, completion) : 0;
}

bool IsTweening(const Object* target) {
    TweenRunner* runner = TweenRunner::Current();
    return runner && target && runner->IsTweening(target);
}

int ActiveCount() {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->ActiveCount() : 0;
}

// --- transforms -----------------------------------------------------------------------------------

TweenPtr Move(Transform* t, glm::vec3 to, float duration) {
    return MoveIn("Move", t, Space::World, to, duration);
}
// Axis 0, 1 and 2 select x, y and z in the single-coordinate moves.
TweenPtr MoveX(Transform* t, float to, float duration) {
    return MoveAxis("MoveX", t, Space::World, 0, to, duration);
}
TweenPtr MoveY(Transform* t, float to, float duration) {
    return MoveAxis("MoveY", t, Space::World, 1, to, duration);
}
TweenPtr MoveZ(Transform* t, float to, float duration) {
    return MoveAxis("MoveZ", t, Space::World, 2, to, duration);
}
TweenPtr LocalMove(Transform* t, glm::vec3 to, float duration) {
    return MoveIn("LocalMove", t, Space::Local, to, duration);
}
TweenPtr LocalMoveX(Transform* t, float to, float duration) {
    return MoveAxis("LocalMoveX", t, Space::Local, 0, to, duration);
}
TweenPtr LocalMoveY(Transform* t, float to, float duration) {
    return MoveAxis("LocalMoveY", t, Space::Local, 1, to, duration);
}
TweenPtr LocalMoveZ(Transform* t, float to, float duration) {
    return MoveAxis("LocalMoveZ", t, Space::Local, 2, to, duration);
}

TweenPtr AnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
    if (!rect) return Missing("AnchorPos");
    return Make<glm::vec2>(
        rect, [rect] { return rect->AnchoredPosition(); },
        [rect](const glm::vec2& p) { rect->SetAnchoredPosition(p); }, to, duration);
}
TweenPtr AnchorPosX(RectTransform* rect, float to, float duration) {
    return AnchorAxis("AnchorPosX", rect, 0, to, duration);
}
TweenPtr AnchorPosY(RectTransform* rect, float to, float duration) {
    return AnchorAxis("AnchorPosY", rect, 1, to, duration);
}

TweenPtr Rotate(Transform* t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    return RotateIn("Rotate", t, Space::World, eulerDegrees, duration, mode);
}
TweenPtr LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    return RotateIn("LocalRotate", t, Space::Local, eulerDegrees, duration, mode);
}

TweenPtr Scale(Transform* t, glm::vec3 to, float duration) {
    if (!t) return Missing("Scale");
    return Make<glm::vec3>(
        t, [t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, to, duration);
}
// Forwards to the vector overload, which does the null check: 1.5 becomes (1.5, 1.5, 1.5).
TweenPtr Scale(Transform* t, float uniform, float duration) {
    return Scale(t, glm::vec3(uniform), duration);
}

// --- punches --------------------------------------------------------------------------------------

TweenPtr PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // The punch works on the local position, so a parent that moves meanwhile still carries the
    // transform along.
    return Punch(
        "PunchPosition", t, [t] { return t->LocalPosition(); },
        [t](const glm::vec3& p) { t->SetLocalPosition(p); }, punch, duration, vibrato, elasticity);
}

TweenPtr PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        "PunchScale", t, [t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
        punch, duration, vibrato, elasticity);
}

// Punches work on vectors, so the rotation is read as Euler degrees, offset there and converted
// back at each write.
TweenPtr PunchRotation(Transform* t, glm::vec3 punchDegrees, float duration, int vibrato, float elasticity) {
    return Punch(
        "PunchRotation", t, [t] { return EulerFromQuat(t->LocalRotation()); },
        [t](const glm::vec3& e) { t->SetLocalRotation(QuatFromEuler(e)); }, punchDegrees, duration, vibrato,
        elasticity);
}

// --- colours and fills ----------------------------------------------------------------------------

TweenPtr Color(ColorTweenable* target, glm::vec4 to, float duration) {
    // ColorTweenable is not an Object, so the cast crosses over to the component's Object side. A
    // class that implements only the interface gives null, and its tween then has no target to end
    // with.
    if (!target) return Missing("Color");
    return Make<glm::vec4>(
        dynamic_cast<Object*>(target), [target] { return target->TweenColor(); },
        [target](const glm::vec4& c) { target->SetTweenColor(c); }, to, duration);
}

TweenPtr Fade(ColorTweenable* target, float alpha, float duration) {
    if (!target) return Missing("Fade");
    return Make<float>(
        dynamic_cast<Object*>(target), [target] { return target->TweenColor().a; },
        [target](const float& a) {
            // Reading the colour back keeps red, green and blue as they are now, even if changed
            // since the last write: alpha 0.25 on (1, 0, 0, 1) gives (1, 0, 0, 0.25).
            glm::vec4 c = target->TweenColor();
            c.a = a;
            target->SetTweenColor(c);
        },
        alpha, duration);
}

// The amount goes to the component as given; nothing here clamps it to [0, 1].
TweenPtr FillAmount(FillTweenable* target, float amount, float duration) {
    if (!target) return Missing("FillAmount");
    return Make<float>(
        dynamic_cast<Object*>(target), [target] { return target->TweenFillAmount(); },
        [target](const float& f) { target->SetTweenFillAmount(f); }, amount, duration);
}

// --- virtual values and timelines -----------------------------------------------------------------

TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter) {
    auto tween = New<PropertyTween<float>>(
        nullptr, nullptr,
        [setter = std::move(setter)](const float& v) {
            // An empty setter is allowed: the tween then runs its time without writing anything.
            if (setter) setter(v);
        },
        to, duration, DefaultEase());
    // With no getter there is no current value to start from, so the start is set here, before the
    // runner can step the tween.
    tween->SetFrom(from);
    return Adopt(tween);
}

// The sequence is adopted while empty, and the caller fills it before the next step. Tweens put
// into it were adopted by the runner too; once they have a parent, the runner skips and forgets
// them. Adopt's result is ignored because its type is TweenPtr, while callers need the
// SequencePtr.
SequencePtr MakeSequence() {
    auto sequence = New<Sequence>();
    Adopt(sequence);
    return sequence;
}

}  // namespace Engine::Tweens
