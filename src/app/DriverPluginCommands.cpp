// The driver's plug-in commands: the stand-ins of the phone's services (ads, remote settings,
// attribution, social login) and what the game asked of the device (vibrations, links).
#include <cstdint>
#include <limits>
#include <map>

#include "app/Driver.h"
#include "engine/core/App.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/RemoteSettings.h"
#include "engine/sdk/SocialLogin.h"
#include "plugins/AttributionHandler.h"
#include "plugins/FacebookManager.h"
#include "plugins/HostComponent.h"
#include "plugins/PluginManager.h"

using Json = Driver::Json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// Looks the service up afresh on each call and turns an absent one into a failed result that names
// it. Callers unwrap it with TRY, so they leave the command before a null pointer could be used.
template <class T>
Result<T*> Service(const char* what) {
    T* service = FindHostComponent<T>();
    if (!service)
        return Fail(std::string("the ") + what + " service is not running (the boot has not reached it)");
    return service;
}

// Gives JSON null when no ad is up, so a test can tell that from an ad with no seconds left. Ads
// calls it after any requested ending, so it describes the screen as that ending left it.
Json ShownAdJson(const Engine::AdMediation& ads) {
    const Engine::ShownAd* shown = ads.Showing();
    if (!shown) return nullptr;
    return Json{{"unit", shown->unit},
                {"kind", Engine::AdKindName(shown->kind)},
                {"secondsLeft", shown->secondsLeft},
                {"closeButton", ads.CloseButtonShown()}};
}

// Ends the ad on screen as the player would: "complete" lets it run out (frames pass) and closes it,
// "skip" closes it now, "fail" makes it fail to display.
Result<> EndShownAd(Driver& driver, Engine::AdMediation& ads, const std::string& how) {
    const Engine::ShownAd* shown = ads.Showing();
    if (!shown) return Fail("no ad is on screen");
    if (how == "complete") {
        // The time left is read before the frames run, and shown is not used again, since those
        // frames may change the ad. The extra frame carries the countdown past its end: with 5
        // seconds left, the game advances 5 seconds plus one kFrameTime, and only then is the ad
        // closed.
        driver.GetRuntime().Advance(shown->secondsLeft + Engine::Runtime::kFrameTime);
        ads.Close();
    } else if (how == "skip") {
        ads.Close();
    } else if (how == "fail") {
        ads.FailShown();
    } else {
        return Fail("\"do\" must be complete, skip or fail");
    }
    return Ok();
}

// Works in a fixed order: check "do", check and set the fill, end the ad, then report. The new
// fill is therefore already in force during the frames that "complete" runs, and the reply shows
// the state after both changes.
Result<> Ads(Driver& driver, const Json& request, Json& reply) {
    Engine::AdMediation* ads = TRY(Service<Engine::AdMediation>("ad"));
    // A request refused for its "do" changes nothing, not even the fill.
    std::string how;
    if (request.contains("do")) {
        how = TRY(Driver::RequireString(request, "do"));
        if (how != "complete" && how != "skip" && how != "fail")
            return Fail("\"do\" must be complete, skip or fail");
        // EndShownAd makes the same test, but by then the fill would already have been changed.
        // After this block, an empty how means that the request had no "do", because an empty word
        // is refused above.
        if (!ads->Showing()) return Fail("no ad is on screen");
    }
    if (request.contains("fill")) {
        Engine::AdFill fill;
        // The type test comes first because get<std::string>() throws on a value that is not a
        // string.
        if (!request["fill"].is_string() || !Engine::ParseAdFill(request["fill"].get<std::string>(), fill))
            return Fail("\"fill\" must be always, never or probability");
        // Starts from the chance now in use, so changing the fill mode alone keeps it. "chance" is
        // read only together with "fill"; both ends of the range, 0 and 1, are accepted.
        double chance = ads->DefaultFillChance();
        if (request.contains("chance")) chance = TRY(Driver::RequireNumber(request, "chance"));
        if (chance < 0 || chance > 1) return Fail("\"chance\" must be between 0 and 1");
        ads->SetFill(fill, float(chance));
    }
    if (!how.empty()) TRY(EndShownAd(driver, *ads, how));
    // Starts as an empty object, so that with no ad units the reply holds {} and not null.
    Json& units = reply["units"] = Json::object();
    for (const auto& [id, unit] : ads->Units())
        units[id] = {{"kind", Engine::AdKindName(unit.kind)},
                     {"ready", unit.state == Engine::AdUnitState::Ready},
                     {"loading", unit.state == Engine::AdUnitState::Loading},
                     {"shows", unit.shows}};
    reply["fill"] = Engine::AdFillName(ads->DefaultFill());
    reply["chance"] = ads->DefaultFillChance();
    reply["showing"] = ShownAdJson(*ads);
    reply["banner"] = ads->BannerShown();
    reply["requests"] = ads->Requests();
    reply["adsDisable"] = PluginManager::Instance()->AdsDisable();
    return Ok();
}

Result<> Remote(const Json& request, Json& reply) {
    Engine::RemoteSettings* remote = TRY(Service<Engine::RemoteSettings>("remote-settings"));
    // Everything is checked before anything is taken, so a refused request changes nothing.
    std::map<std::string, int> values;
    if (request.contains("values")) {
        if (!request["values"].is_object()) return Fail("\"values\" must be an object of whole numbers");
        for (const auto& [key, value] : request["values"].items()) {
            if (!value.is_number_integer())
                return Fail("remote value \"" + key + "\" must be a whole number");
            // The JSON library can hold an integer as unsigned or signed, and each form needs its
            // own comparison. Read as signed, 18446744073709551615 would turn into -1 and pass;
            // compared as unsigned it is refused. 2147483647 and -2147483648 are the outermost
            // values that fit.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) return Fail("remote value \"" + key + "\" must fit in 32 bits");
            values[key] = int(value.get<int64_t>());
        }
    }
    std::string outcome;
    if (request.contains("outcome")) {
        outcome = TRY(Driver::RequireString(request, "outcome"));
        if (outcome != "success" && outcome != "failure")
            return Fail("\"outcome\" must be success or failure");
    }
    // Merges into what the service serves: a key the request does not name keeps its earlier
    // value. Values and outcome are both set before the fetch below is started, so that fetch
    // finds them in place.
    for (const auto& [key, value] : values) remote->served[key] = value;
    if (!outcome.empty()) remote->succeed = outcome == "success";
    // Only the presence of the key counts; its value is not read.
    if (request.contains("fetch")) remote->FetchAndActivate();
    reply["fetching"] = remote->Fetching();
    reply["fetches"] = remote->Fetches();
    reply["lastSucceeded"] = remote->LastSucceeded();
    reply["fetched"] = remote->Fetched();
    // The plug-in manager's own values are reported beside the service's, so a test can compare
    // what was fetched with what the game holds.
    const RemoteData held = PluginManager::Instance()->RemoteData();
    reply["remoteData"] = {{"banner", held.banner},
                           {"start", held.start},
                           {"middle", held.middle},
                           {"end", held.end},
                           {"cbi", held.cbi},
                           {"cbr", held.cbr},
                           {"androidDollarUI", held.androidDollarUI},
                           {"iosDollarUI", held.iosDollarUI}};
    return Ok();
}

Result<> AttributionOp(const Json& request, Json& reply) {
    Engine::Attribution* sdk = TRY(Service<Engine::Attribution>("attribution"));
    // TRY leaves the command before the setter is called, so a "string" of the wrong type keeps
    // the old attribution string. The reply is built afterwards and shows the new one.
    if (request.contains("string")) sdk->SetAttributionString(TRY(Driver::RequireString(request, "string")));
    AttributionHandler* handler = AttributionHandler::Instance();
    reply["string"] = sdk->AttributionString();
    reply["waiting"] = sdk->HasHandler();
    reply["network"] = handler->network;
    reply["fromPromotion"] = handler->FromPromotion();
    reply["haveCashOut"] = handler->HaveCashOut();
    Json& events = reply["events"] = Json::array();
    for (const auto& e : sdk->Events())
        events.push_back({{"type", e.type}, {"name", e.name}, {"values", e.values}});
    return Ok();
}

// The order of the first two calls matters: the manager has to be asked for before the service is
// looked up, or the first request could be told that the service is not running.
Result<> Social(const Json& request, Json& reply) {
    FacebookManager* login = FacebookManager::Instance();  // brings its service up on first use
    Engine::SocialLogin* sdk = TRY(Service<Engine::SocialLogin>("social-login"));
    if (request.contains("answer")) {
        std::string answer = TRY(Driver::RequireString(request, "answer"));
        if (answer != "allow" && answer != "cancel") return Fail("\"answer\" must be allow or cancel");
        // An answer needs an open login sheet; without one the command fails here, before
        // graphError is touched.
        if (!sdk->Answer(answer == "allow")) return Fail("no login sheet is open");
    }
    if (request.contains("error")) sdk->graphError = TRY(Driver::RequireString(request, "error"));
    reply["sheet"] = sdk->SheetOpen();
    reply["loggedIn"] = login->IsLoggedIn();
    reply["profilePicUrl"] = login->ProfilePicUrl();
    reply["pictureLoaded"] = bool(login->ProfileSprite());
    Json& shares = reply["shares"] = Json::array();
    for (const auto& s : sdk->Shares()) shares.push_back({{"url", s.url}, {"title", s.title}});
    return Ok();
}

}  // namespace

// Ads is wrapped in a lambda because it needs the driver itself, to run frames while an ad plays
// out. The haptics and links handlers read no request fields and look up no service, so they do
// not depend on one having started.
void AddPluginCommands(Driver& driver) {
    driver.Add("ads", [&driver](const Json& request, Json& reply) { return Ads(driver, request, reply); });
    driver.Add("remote", Remote);
    driver.Add("attribution", AttributionOp);
    driver.Add("social", Social);
    driver.Add("haptics", [](const Json&, Json& reply) -> Result<> {
        reply["count"] = Engine::Haptics::RequestCount();
        return Ok();
    });
    driver.Add("links", [](const Json&, Json& reply) -> Result<> {
        reply["opened"] = Engine::App::OpenedURLs();
        return Ok();
    });
}
