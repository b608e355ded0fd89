// The driver's arcade commands: the level and the ball as the player sees them, holding the screen
// until something happens, and waiting for named conditions. Presses go through the engine's input
// exactly as a player's do (an empty point of the playfield, never a UI element).
#include <cstdint>
#include <functional>

#include "app/Driver.h"
#include "arcade/CameraController.h"
#include "arcade/CenterPillarController.h"
#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/SceneLookup.h"
#include "arcade/ServicesManager.h"
#include "arcade/SoundManager.h"
#include "arcade/StackController.h"
#include "arcade/StackPartController.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "screens/IngameViewController.h"
#include "screens/ReviveViewController.h"
#include "screens/ViewManager.h"

using Json = Driver::Json;

namespace {

// MaxFrames uses this to turn seconds into a number of frames, counting each frame as 1/60 s.
constexpr int kFramesPerSecond = 60;

// Turns a missing level into a refusal, so that callers can dereference the result of TRY without
// a null check.
Engine::Result<IngameManager*> RequireLevel() {
    IngameManager* level = IngameManager::Instance();
    if (!level) return Engine::Fail("no level is running (the active scene has no IngameManager)");
    return level;
}

Engine::Result<PlayerController*> RequireBall() {
    PlayerController* ball = PlayerController::Instance();
    if (!ball) return Engine::Fail("no ball in the active scene");
    return ball;
}

// A point of the window where no UI element takes the press (window pixels, y up).
Engine::Result<glm::vec2> PlayfieldPoint() {
    const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
    // The spots are fractions of the window, tried in this order, and the first one without a UI
    // hit is used. With y up, 0.35 lies below the middle: in a window of 1000 by 2000 pixels the
    // first try is (500, 700).
    for (glm::vec2 fraction :
         {glm::vec2{0.5f, 0.35f}, {0.5f, 0.5f}, {0.5f, 0.2f}, {0.25f, 0.5f}, {0.75f, 0.5f}}) {
        const glm::vec2 point{w * fraction.x, h * fraction.y};
        if (!Engine::EventSystem::RaycastAt(point)) return point;
    }
    return Engine::Fail("the playfield is covered by the UI everywhere the driver presses");
}

// Picks the point in a fixed order: "at", then the object at "path", then a free spot of the
// playfield. When a request has both "at" and "path", the path is ignored.
Engine::Result<glm::vec2> RequestPoint(const Json& request) {
    if (request.contains("at")) {
        // The contains check has to come first, because operator[] on a const Json must not be
        // used with a missing key.
        const Json& at = request["at"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            return Engine::Fail("\"at\" must be [x, y] in window pixels");
        return glm::vec2(at[0].get<float>(), at[1].get<float>());
    }
    if (request.contains("path")) {
        Engine::SceneObject* object = TRY(Driver::RequireObject(request));
        auto point = Engine::EventSystem::ScreenPositionOf(*object);
        if (!point) return Engine::Fail("\"" + object->Name() + "\" is not on screen");
        return *point;
    }
    return PlayfieldPoint();
}

// Needs both a level and a ball, and refuses with the level's message first. The state is built in
// a Json of its own, so a refusal leaves the caller's reply untouched.
Engine::Result<Json> ArcadeState() {
    IngameManager& level = *TRY(RequireLevel());
    PlayerController& ball = *TRY(RequireBall());
    Json reply;
    reply["levelState"] = IngameStateName(level.GetIngameState());
    reply["ballState"] = PlayerStateName(ball.GetPlayerState());
    // 0 also stands for a level without a profile.
    reply["stage"] = level.profile ? level.profile->Stage() : 0;
    reply["level"] = level.CurrentLevel();
    reply["ball"] = {{"y", ball.GetTransform()->Position().y},
                     {"velocity", ball.currentJumpVelocity},
                     {"scaleX", ball.GetTransform()->LocalScale().x},
                     {"targetY", ball.TargetY()}};
    reply["charge"] = ball.currentTimeCount;
    reply["immortal"] = ball.isImmortal;
    reply["immortalLeft"] = ball.ImmortalTimeLeft();
    reply["touching"] = ball.isTouchingScreen;
    reply["revived"] = level.IsRevived();
    reply["lastSavedY"] = ball.lastSavedYPos;
    // Stays null in the reply when no piece is under the ball.
    Json under = nullptr;
    if (StackPartController* piece = ball.PieceUnder()) {
        const auto& parts = piece->StackControllerParent->stackPartControls;
        // Finds the piece by identity in its platform's list. If it is not in the list, the index
        // ends at the list's size, for example 8 for a platform of 8 pieces.
        int index = 0;
        while (index < int(parts.size()) && parts[index].Get() != piece) ++index;
        under = {{"index", index}, {"deadly", piece->IsDeadlyPart()}};
    }
    reply["under"] = under;
    reply["broken"] = level.currentBrokenStack;
    reply["total"] = level.totalStack;
    reply["hidden"] = level.stackControllers.size();
    // Counted afresh from the platforms that exist, are active in the hierarchy and are not
    // shattered; it is not worked out from "total" and "broken".
    int active = 0;
    for (auto& stack : level.allStacks)
        if (stack && stack->GetSceneObject()->ActiveInHierarchy() && !stack->IsShattered()) ++active;
    reply["active"] = active;
    // Without a camera controller y is reported as 0, and the pillar's angle below is treated the
    // same way.
    auto* camera = FindInActiveScene<CameraController>();
    reply["camera"] = {{"y", camera ? camera->GetTransform()->Position().y : 0.0f}};
    reply["pillarAngle"] = level.centerPillarControl ? level.centerPillarControl->Angle() : 0.0f;
    reply["background"] = level.backgroundIndex;
    const auto& offer = level.rewardOffer;
    reply["reward"] = {{"dollarOffered", offer.dollarOffered},
                       {"dollar", offer.dollar},
                       {"coinOffered", offer.coinOffered},
                       {"coins", offer.coins},
                       {"finished", offer.finished}};
    return reply;
}

// Reports two views of the level: "platforms" describes the stack objects as they are now,
// "sections" the entries of listStackData. It needs no ball, unlike ArcadeState.
Engine::Result<Json> LevelPlatforms() {
    IngameManager& level = *TRY(RequireLevel());
    Json platforms = Json::array();
    for (auto& stack : level.allStacks) {
        // Empty entries are left out, so a position in "platforms" can differ from the position in
        // allStacks.
        if (!stack) continue;
        Json deadly = Json::array();
        // Collects positions in the piece list, the same numbering as "under.index" in the arcade
        // state. Empty slots are skipped but keep their number: safe, deadly, empty, deadly gives
        // [1, 3] with "pieces" 4.
        for (size_t i = 0; i < stack->stackPartControls.size(); ++i)
            if (stack->stackPartControls[i] && stack->stackPartControls[i]->IsDeadlyPart())
                deadly.push_back(i);
        // One piece is enough to clear this. A piece is at rest when its local position equals the
        // original exactly, without tolerance, and its rigid body is absent, kinematic or
        // disabled. A platform without pieces counts as at rest.
        bool atRest = true;
        for (auto& part : stack->stackPartControls)
            if (part)
                atRest = atRest && part->GetTransform()->LocalPosition() == part->originalLocalPos &&
                         (!part->rigid || part->rigid->IsKinematic() || !part->rigid->Enabled());
        platforms.push_back({{"type", int(stack->GetStackType())},
                             {"pieces", stack->stackPartControls.size()},
                             {"deadly", deadly},
                             {"angle", Engine::EulerFromQuat(stack->GetTransform()->LocalRotation()).y},
                             {"y", stack->GetTransform()->Position().y},
                             {"active", stack->GetSceneObject()->ActiveInHierarchy()},
                             {"shattered", stack->IsShattered()},
                             {"atRest", atRest}});
    }
    Json sections = Json::array();
    for (const StackData& s : level.listStackData)
        sections.push_back({{"count", s.StackNumber},
                            {"type", int(s.StackType)},
                            {"deadly", s.ListIndexOfDeadlyPart},
                            {"angle", s.StackAngle},
                            {"change", s.RotationChangeAmount},
                            {"short", s.IsShort}});
    return Json{{"platforms", platforms}, {"sections", sections}};
}

// Named conditions of `until` and `hold`, checked after each frame.
using Condition = std::function<bool()>;

// Ball and Level look the instance up at each check instead of keeping a pointer, because frames
// run between checks and may change it. Null is a normal answer here, and the conditions then
// simply do not hold.
PlayerController* Ball() {
    return PlayerController::Instance();
}
IngameManager* Level() {
    return IngameManager::Instance();
}
bool BallIn(PlayerState state) {
    return Ball() && Ball()->GetPlayerState() == state;
}
bool LevelIn(IngameState state) {
    return Level() && Level()->GetIngameState() == state;
}
// Without a ball or a piece under it the answer is false for both values, so "deadlyUnder" and
// "safeUnder" can fail at the same time.
bool PieceUnderIs(bool deadly) {
    StackPartController* piece = Ball() ? Ball()->PieceUnder() : nullptr;
    return piece && piece->IsDeadlyPart() == deadly;
}

struct NamedState {
    const char* name;
    bool (*holds)();
};
// Conditions that depend only on the present state. Pairs are not strict opposites: "mortal" needs
// a ball, and a velocity of exactly 0 is neither "bounce" nor "falling". "break" is missing
// because it compares with an earlier count; NamedCondition builds it.
constexpr NamedState kConditions[] = {
    {"death", [] { return BallIn(PlayerState::Player_Died); }},
    {"complete", [] { return LevelIn(IngameState::Ingame_CompletedLevel); }},
    {"immortal", [] { return Ball() && Ball()->isImmortal; }},
    {"mortal", [] { return Ball() && !Ball()->isImmortal; }},
    {"living", [] { return BallIn(PlayerState::Player_Living); }},
    {"revive", [] { return LevelIn(IngameState::Ingame_Revive); }},
    {"gameOver", [] { return LevelIn(IngameState::Ingame_GameOver); }},
    {"rewardDone", [] { return Level() && Level()->rewardOffer.finished; }},
    {"deadlyUnder", [] { return PieceUnderIs(true); }},
    {"safeUnder", [] { return PieceUnderIs(false); }},
    {"bounce", [] { return Ball() && Ball()->currentJumpVelocity > 0; }},
    {"falling", [] { return Ball() && Ball()->currentJumpVelocity < 0; }},
};

Engine::Result<Condition> NamedCondition(const std::string& name) {
    if (name == "break") {
        // The count is taken now, so build this condition just before the frames run. With 4
        // broken stacks at this point it holds from 5 on. The level is looked up again at each
        // check, but the starting count stays the same.
        const int before = TRY(RequireLevel())->currentBrokenStack;
        return Condition([before] { return Level() && Level()->currentBrokenStack > before; });
    }
    for (const NamedState& state : kConditions)
        if (name == state.name) return Condition(state.holds);
    // This list is written by hand; extend it together with kConditions.
    return Engine::Fail("unknown condition \"" + name +
                        "\"; use break, death, complete, immortal, mortal, living, revive, gameOver, "
                        "rewardDone, deadlyUnder, safeUnder, bounce or falling");
}

// Gives the frame limit of a wait. Adding 0.5 before the cut to int rounds to the nearest frame:
// 0.02 s is 1.2 frames and becomes 1, and 3600 s becomes 216000. Below half a frame the result is
// 0, and RunUntil then reports "timeout" without running a frame.
Engine::Result<int> MaxFrames(const Json& request, double fallbackSeconds) {
    const double seconds =
        request.contains("maxSeconds") ? TRY(Driver::RequireNumber(request, "maxSeconds")) : fallbackSeconds;
    if (seconds <= 0 || seconds > 3600)
        return Engine::Fail("\"maxSeconds\" must be above 0 and at most 3600");
    return int(seconds * kFramesPerSecond + 0.5);
}

// Runs frames until one of the conditions holds; the name of the first that did, or "timeout".
std::string RunUntil(Engine::Runtime& runtime,
                     const std::vector<std::pair<std::string, Condition>>& conditions, int maxFrames,
                     int& frames) {
    // A frame runs before the first check, so a condition that already holds is reported after one
    // frame. When several hold after the same frame, the earlier one in the list gives the name.
    // `frames` tells the caller how many ran, which is maxFrames on a timeout.
    for (frames = 0; frames < maxFrames;) {
        runtime.Step(1);
        ++frames;
        for (auto& [name, holds] : conditions)
            if (holds()) return name;
    }
    return "timeout";
}

// Presses the playfield, runs frames until an event or the limit, and lets go unless "keep" is
// true.
Engine::Result<> Hold(Engine::Runtime& runtime, const Json& request, Json& reply) {
    TRY(RequireLevel());
    const std::string until = TRY(Driver::OptionalString(request, "until", "break"));
    // Narrower than the `until` command: just these four of the named conditions can end a hold by
    // request.
    if (until != "break" && until != "death" && until != "complete" && until != "immortal")
        return Engine::Fail("\"until\" must be break, death, complete or immortal");
    std::vector<std::pair<std::string, Condition>> conditions{{until, TRY(NamedCondition(until))}};
    // Death and completion also end the hold when they were not asked for, so it does not run on
    // to the limit. A request for "break" can therefore answer "death". The requested condition
    // stands first and wins when both come true in one frame.
    for (const char* ending : {"death", "complete"})
        if (until != ending) conditions.emplace_back(ending, TRY(NamedCondition(ending)));
    const int maxFrames = TRY(MaxFrames(request, 10));
    // value() throws when the field has another type, so the kind is checked first and the error
    // can name the field.
    if (request.contains("keep") && !request["keep"].is_boolean())
        return Engine::Fail("\"keep\" must be true or false");
    const bool keep = request.value("keep", false);
    // Last step that can refuse: the arguments are checked and the point is found before the press
    // is injected, so a refused hold leaves no pointer down.
    Engine::Input::InjectPointer(Engine::PointerAction::Down, TRY(PlayfieldPoint()));
    int frames = 0;
    reply["event"] = RunUntil(runtime, conditions, maxFrames, frames);
    // The release gets a frame of its own, which is counted: an event after 12 frames gives
    // "frames" 13. The event was settled before that frame. With "keep" the pointer stays down for
    // later commands, until a "release" for example.
    if (!keep) {
        Engine::Input::InjectPointer(Engine::PointerAction::Up, Engine::Input::PointerPosition());
        runtime.Step(1);
        ++frames;
    }
    reply["frames"] = frames;
    return Engine::Ok();
}

// Without "toggle" this only reads the two switches and no frame runs. With it, one frame runs
// after the switch and before the states are read back.
Engine::Result<> Sound(Engine::Runtime& runtime, const Json& request, Json& reply) {
    ServicesManager* services = ServicesManager::Instance();
    SoundManager* sounds = services ? services->GetSoundManager() : nullptr;
    if (!sounds) return Engine::Fail("no game sound player is running");
    if (request.contains("toggle")) {
        const std::string which = TRY(Driver::RequireString(request, "toggle"));
        if (which == "sound")
            sounds->ToggleSound();
        else if (which == "music")
            sounds->ToggleMusic();
        else
            return Engine::Fail("\"toggle\" must be \"sound\" or \"music\"");
        runtime.Step(1);
    }
    reply["soundOff"] = sounds->IsSoundOff();
    reply["musicOff"] = sounds->IsMusicOff();
    return Engine::Ok();
}

}  // namespace

void AddArcadeCommands(Driver& driver) {
    // The handlers keep this reference after the function returns, so the runtime has to outlive
    // their use.
    Engine::Runtime& runtime = driver.GetRuntime();
    driver.Add("arcade", [](const Json&, Json& reply) -> Engine::Result<> {
        // update merges the state into the reply, which keeps the "ok" that Driver::Handle has
        // already put there.
        reply.update(TRY(ArcadeState()));
        return Engine::Ok();
    });
    driver.Add("arcade.level", [](const Json&, Json& reply) -> Engine::Result<> {
        reply.update(TRY(LevelPlatforms()));
        return Engine::Ok();
    });
    driver.Add("arcade.revive", [&runtime](const Json&, Json& reply) -> Engine::Result<> {
        IngameManager& level = *TRY(RequireLevel());
        if (level.GetIngameState() != IngameState::Ingame_Revive)
            return Engine::Fail("the level is not waiting for a revive");
        // The revive offer's own action (its click and the knife shown again); the level alone
        // without the in-game screens.
        ViewManager* views = ViewManager::Instance();
        // Either pointer on the way to the revive screen may be null, and the level is then
        // continued directly.
        IngameViewController* screens = views ? views->GetIngameViewController() : nullptr;
        if (screens && screens->reviveViewControl)
            screens->reviveViewControl->ReviveAction();
        else
            level.SetContinueGame();
        // The state in the reply is the one after this frame, not the one right after the action.
        runtime.Step(1);
        reply["levelState"] = IngameStateName(level.GetIngameState());
        return Engine::Ok();
    });
    driver.Add("arcade.restart", [&runtime](const Json& request, Json& reply) -> Engine::Result<> {
        TRY(RequireLevel());  // only once the boot has brought up a level
        if (request.contains("seed")) {
            const int64_t seed = TRY(Driver::RequireInt(request, "seed"));
            if (seed < 0 || seed > int64_t(UINT32_MAX))
                return Engine::Fail("\"seed\" must be a whole number from 0 to 4294967295");
            // Seeded before the load, so that random draws made while the level starts already
            // follow the seed. The range check above keeps the cast exact, since 4294967296 would
            // turn into 0. Without a seed the generator carries on from where it is.
            Engine::Random::Seed(uint32_t(seed));
        }
        Engine::Scenes::Load("Ingame");
        runtime.Step(2);  // the load, then the level's start
        reply.update(TRY(ArcadeState()));
        return Engine::Ok();
    });
    // A plain function with the runtime as its first parameter takes the RuntimeHandler overload
    // of Add, as Hold does below; the lambdas here have two parameters and take the other one.
    driver.Add("arcade.sound", Sound);
    // Replaces the plain press and release: without a path they press the playfield.
    driver.Add("press", [&runtime](const Json& request, Json& reply) -> Engine::Result<> {
        Engine::Input::InjectPointer(Engine::PointerAction::Down, TRY(RequestPoint(request)));
        runtime.Step(1);
        // Read after the frame, once the press has been processed. Null means that no UI element
        // took it, as is expected for a press on the playfield.
        Engine::SceneObject* pressed = Engine::EventSystem::Pressed();
        reply["pressed"] = pressed ? Json(Driver::PathOf(*pressed)) : Json(nullptr);
        return Engine::Ok();
    });
    driver.Add("release", [&runtime](const Json& request, Json&) -> Engine::Result<> {
        // Without a position the pointer is released where it is. Unlike for "press", a missing
        // point does not mean the playfield.
        const glm::vec2 point = request.contains("at") || request.contains("path")
                                    ? TRY(RequestPoint(request))
                                    : Engine::Input::PointerPosition();
        Engine::Input::InjectPointer(Engine::PointerAction::Up, point);
        runtime.Step(1);
        return Engine::Ok();
    });
    // Waits without touching the pointer, so a press held by an earlier command stays as it is.
    // Just the named condition ends the wait: if the ball dies while it waits for "break", the
    // frames run on to the limit, 600 by default.
    driver.Add("until", [&runtime](const Json& request, Json& reply) -> Engine::Result<> {
        const std::string name = TRY(Driver::RequireString(request, "condition"));
        const int maxFrames = TRY(MaxFrames(request, 10));
        int frames = 0;
        // The condition is built here, directly before the frames, so "break" counts from this
        // moment.
        reply["event"] = RunUntil(runtime, {{name, TRY(NamedCondition(name))}}, maxFrames, frames);
        reply["frames"] = frames;
        return Engine::Ok();
    });
    driver.Add("hold", Hold);
}
