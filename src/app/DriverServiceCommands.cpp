// The driver's game-service commands: the transport's state, a sign-in as the settings view's update
// button starts it, and the claim timers on the game clock.
#include "app/Driver.h"
#include "service/ClaimTimerHelper.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "service/TimeManager.h"
#include "service/UserRecordSync.h"

using Json = Driver::Json;

using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// The transport is required even for a plain state query. An absent "do" reads as an empty string,
// which matches no action and goes straight to the report.
Result<> Service(const Json& request, Json& reply) {
    TorviGame::NetManager* net = TorviGame::NetManager::Instance();
    if (!net) return Fail("the transport is not up (the boot has not reached it)");
    std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "signIn") {
        TorviGame::ServerController* controller = TorviGame::ServerController::Instance();
        if (!controller) return Fail("the server controller is not up (the boot has not reached it)");
        // Starts the sign-in and goes on at once; no frames are run here. The reply gives the
        // state right after the call, so a test has to ask again to see how it ended.
        controller->SynchroUserData({});
    } else if (action == "upload") {
        // An upload needs the token of an earlier sign-in, so this is checked before anything is
        // sent.
        if (!net->IsAuth()) return Fail("no access token is held yet: sign in first");
        TRY(UserRecordSync::SendUpload(*net));
    } else if (!action.empty()) {
        return Fail("\"do\" must be \"signIn\" or \"upload\"");
    }
    reply["signedIn"] = net->SignedIn();
    reply["tokenHeld"] = net->IsAuth();
    reply["inFlight"] = net->InFlight();
    // An empty code is reported as null.
    reply["lastCode"] = net->LastCode().empty() ? Json(nullptr) : Json(net->LastCode());
    return Ok();
}

Result<> Timers(const Json&, Json& reply) {
    Json timers = Json::array();
    for (const auto& timer : TorviGame::ClaimTimerHelper::Instance()->Timers()) {
        // Brings the timer up to date before its fields are read, since this command runs no
        // frames itself. Asking for the timers therefore also updates them.
        timer->Refresh();
        timers.push_back({{"name", timer->TimerName()},
                          {"period", timer->Period()},
                          {"lastStamp", timer->LastTimeStamp()},
                          {"ready", timer->IsReady()},
                          {"timeToClaim", timer->GetTimeToClaim()},
                          {"streak", timer->ContinuePeriods()},
                          {"triggerTimes", timer->TriggerTimes()}});
    }
    // Taken after the refreshes in the same call, so the stamps above can be compared with it.
    reply["now"] = TorviGame::TimeManager::Instance()->TimeStamp();
    reply["timers"] = std::move(timers);
    return Ok();
}

}  // namespace

void AddServiceCommands(Driver& driver) {
    driver.Add("service", Service);
    driver.Add("timers", Timers);
}
