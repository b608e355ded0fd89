// The driver's hub-game commands: the spin page's wheel and the home-spin reels as the player sees
// them, and their spin buttons pressed as a player would.
#include <cmath>

#include "app/Driver.h"
#include "arcade/SceneLookup.h"
#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "data/Profile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "hub/HomeSpinOutcome.h"
#include "hub/HubHost.h"
#include "hub/WheelAngles.h"
#include "hub/games/GlimraHomeSpinView.h"
#include "hub/games/GlimraHomeSpinViewContext.h"
#include "hub/games/SpinGameWheelConroller.h"
#include "ui/ContextManager.h"

using Json = Driver::Json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: 750 gives 30,
// and -30 gives 330.
float Normalised(float degrees) {
    const float folded = std::fmod(degrees, 360.0f);
    return folded < 0 ? folded + 360.0f : folded;
}

// The wheel the spin page shows now (normal or gold).
Result<SpinGameWheelConroller*> ShownWheel() {
    // The active scene is searched before the persistent one, and either may be null. The first
    // wheel that is active in the hierarchy wins.
    for (Engine::Scene* scene : {Engine::Scenes::Active(), Engine::Scenes::Persistent()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots())
            for (auto* wheel : root->GetComponentsInChildren<SpinGameWheelConroller>(true))
                if (wheel->GetSceneObject()->ActiveInHierarchy()) return wheel;
    }
    return Fail("no spin-game wheel is shown (open the hub's spin page)");
}

// A missing button counts as unusable, so callers can pass on whatever the view returns without a
// null test.
bool Usable(Engine::Button* button) {
    return button && button->IsInteractable();
}

// A tap on the button's centre through the event system, then one frame.
Result<> Press(Engine::Runtime& runtime, Engine::Button* button, const char* what) {
    // The button is dereferenced untested, so callers check it with Usable first. The tap can
    // still fail, since being interactable does not keep another object from covering the button.
    if (!Engine::EventSystem::TapObject(button->GetSceneObject()))
        return Fail(std::string("the tap on the ") + what + " reached no button (covered?)");
    runtime.Step(1);
    return Ok();
}

Result<> Wheel(Engine::Runtime& runtime, const Json& request, Json& reply) {
    SpinGameWheelConroller* wheel = TRY(ShownWheel());
    // Without "do" the command presses nothing and runs no frame; it just reports the wheel as it
    // stands.
    if (request.contains("do")) {
        if (TRY(Driver::RequireString(request, "do")) != "spin") return Fail("\"do\" must be spin");
        // The free spin goes first, so an ad spin is pressed only when the free button cannot be
        // used.
        if (Usable(wheel->FreeButton())) {
            TRY(Press(runtime, wheel->FreeButton(), "free spin button"));
        } else if (Usable(wheel->AdsButton())) {
            TRY(Press(runtime, wheel->AdsButton(), "ad spin button"));
        } else {
            return Fail(wheel->Busy() ? "the wheel is still spinning or paying"
                                      : "the wheel has no spin left");
        }
        // The press ran a frame in which the page may have changed its wheel, so the report looks
        // the wheel up again instead of trusting the earlier pointer.
        wheel = TRY(ShownWheel());
    }
    reply["wheel"] = wheel->isGold ? "gold" : "normal";
    reply["angle"] = Normalised(wheel->Angle());
    reply["cell"] = wheel->CellUnderPointer();
    reply["chosen"] = wheel->HitIndex();
    reply["rolling"] = wheel->IsRolling();
    reply["busy"] = wheel->Busy();
    reply["playable"] = wheel->Playable();
    reply["spins"] = wheel->SpinsPaid();
    reply["freeButton"] = Usable(wheel->FreeButton());
    reply["adsButton"] = Usable(wheel->AdsButton());
    const auto& profiles = TorviGame::GameData::Instance()->profileList;
    // The counts come from the first profile; an empty list reads as 0 rather than failing.
    reply["free"] = profiles.empty() ? 0 : profiles[0]->SpinGameFreeCount();
    reply["ads"] = profiles.empty() ? 0 : profiles[0]->SpinGameAdsCount();
    return Ok();
}

// Reels that exist in the scene but are hidden count as closed.
GlimraHomeSpinView* OpenReels() {
    GlimraHomeSpinView* view = FindInActiveScene<GlimraHomeSpinView>();
    return view && view->GetSceneObject()->ActiveInHierarchy() ? view : nullptr;
}

// Opens the reels of the spin card `id` (closing other reels first) and presses a spin.
Result<> SpinReels(Engine::Runtime& runtime, const std::string& id) {
    GlimraHomeSpinView* view = OpenReels();
    // Reels already open for this card are used as they are, with no pop or push.
    if (!view || view->GameId() != id) {
        // The id and the hub are both checked before anything is popped, so a request that fails
        // here leaves the reels that are open in place.
        if (!TorviGame::GameData::Instance()->glimHomeSpinDataDictionary.contains(id))
            return Fail("there is no spin card \"" + id + "\"");
        HubHost* hub = HubHost::Find();
        if (!hub) return Fail("the reels open only in the hub");
        // A view at this point belongs to another card, so its context is popped before the new
        // one is pushed.
        if (view) TorviGame::ContextManager::Instance()->Pop();
        TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraHomeSpinViewContext>(*hub, id));
        // The frame runs before the lookup, giving the pushed context time to bring its view up.
        // If there is still none, the request fails instead of using the old pointer.
        runtime.Step(1);
        view = OpenReels();
        if (!view) return Fail("the reels did not open");
    }
    if (Usable(view->SpinButton())) return Press(runtime, view->SpinButton(), "free spin button");
    if (Usable(view->AdsButton())) return Press(runtime, view->AdsButton(), "ad spin button");
    // Reached when neither button can be used; Busy separates reels that are still at work from a
    // card with nothing to offer.
    return Fail(view->Busy() ? "the reels are still spinning or paying" : "no spin is offered now");
}

Result<> Reels(Engine::Runtime& runtime, const Json& request, Json& reply) {
    if (request.contains("do")) {
        if (TRY(Driver::RequireString(request, "do")) != "spin") return Fail("\"do\" must be spin");
        // Spinning needs an "id" as well, because the reels may have to be opened first. A plain
        // report takes whichever reels are open.
        TRY(SpinReels(runtime, TRY(Driver::RequireString(request, "id"))));
    }
    GlimraHomeSpinView* view = OpenReels();
    reply["open"] = view != nullptr;
    // Closed reels are an answer, not an error: the reply then holds "open" as false and none of
    // the fields below.
    if (!view) return Ok();
    reply["id"] = view->GameId();
    const auto angles = view->Angles();
    // The reference points into the reply itself, so the entries pushed below need no copying
    // back.
    Json& reels = reply["reels"] = Json::array();
    // The symbol is worked out from the raw angle, while the reported angle is folded into one
    // turn. A reel at 750 degrees replies 30.
    for (int k = 0; k < kReelCount; ++k)
        reels.push_back({{"angle", Normalised(angles[size_t(k)])},
                         {"symbol", SymbolUnderWindow(view->Order(), k, angles[size_t(k)])},
                         {"turning", view->ReelTurning(k)}});
    const HomeSpinOutcome& outcome = view->Outcome();
    reply["targets"] = {outcome.hitSymbols[0], outcome.hitSymbols[1], outcome.hitSymbols[2]};
    reply["hitType"] = int(outcome.hitType);
    // Without a row the goal is -1, while "freeSpin" falls back to 0.
    reply["goal"] = view->Row() ? view->Row()->targetId : -1;
    reply["freeSpin"] = view->Row() ? view->Row()->FreeSpin() : 0;
    reply["rolling"] = view->Rolling();
    reply["busy"] = view->Busy();
    reply["spins"] = view->SpinsPaid();
    reply["spinButton"] = Usable(view->SpinButton());
    reply["adsButton"] = Usable(view->AdsButton());
    return Ok();
}

}  // namespace

// Both commands take the runtime because a press has to run a frame before its effect can be
// reported.
void AddHubGameCommands(Driver& driver) {
    driver.Add("hub.wheel", Wheel);
    driver.Add("hub.reels", Reels);
}
