/*
 * Simulates ad loads and shows with timers and reports each step through onEvent. Awake reads the
 * settings; Load then starts a unit's timer, Tick runs it down, and FinishLoad decides whether the
 * unit becomes ready. Show uses up a ready unit, builds the view and pauses the world, and
 * EndShown undoes both for Close and FailShown alike. A single full-screen ad is tracked in
 * showing_ and shown_, apart from the banner. Handlers run inside these calls and may call back
 * in, so state is updated before each Emit.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sdk/AdViews.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
// Show picks a card index from 0 to 3, which becomes card_00 to card_03 in the view.
constexpr int kSponsorCards = 4;

// Lays the fields of the JSON over the config passed in, so a missing field keeps the value it
// had.
AdUnitConfig ReadConfig(const nlohmann::json& object, AdUnitConfig config) {
    if (!object.is_object()) return config;
    config.loadSeconds = std::max(0.0f, object.value("loadSeconds", config.loadSeconds));
    // ParseAdFill assigns config.fill from inside this condition; a name it rejects leaves the
    // fill as it was and leads to the warning.
    if (object.contains("fill") && object["fill"].is_string() &&
        !ParseAdFill(object["fill"].get<std::string>(), config.fill))
        Log::Warning("ads: unknown fill mode \"" + object["fill"].get<std::string>() + "\"; kept " +
                     AdFillName(config.fill));
    config.fillChance = std::clamp(object.value("fillChance", config.fillChance), 0.0f, 1.0f);
    config.failLoad = object.value("failLoad", config.failLoad);
    config.failDisplay = object.value("failDisplay", config.failDisplay);
    return config;
}

nlohmann::json SettingsObject(std::string_view key) {
    if (!Settings::Has(key)) return nlohmann::json::object();
    // Parsing without exceptions turns malformed JSON into a discarded value, which fails the
    // callers' is_object test and so leaves the defaults in force.
    return nlohmann::json::parse(Settings::GetJson(key), nullptr, false);
}
}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "";
}

const char* AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Always:
            return "always";
        case AdFill::Never:
            return "never";
        case AdFill::Probability:
            return "probability";
    }
    return "";
}

bool ParseAdFill(const std::string& text, AdFill& fill) {
    for (AdFill f : {AdFill::Always, AdFill::Never, AdFill::Probability})
        if (text == AdFillName(f)) {
            fill = f;
            return true;
        }
    return false;
}

const char* AdEventName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::LoadFailed:
            return "loadFailed";
        case AdEventType::Displayed:
            return "displayed";
        case AdEventType::DisplayFailed:
            return "displayFailed";
        case AdEventType::Rewarded:
            return "rewarded";
        case AdEventType::Hidden:
            return "hidden";
    }
    return "";
}

void AdMediation::Awake() {
    nlohmann::json ads = SettingsObject("sdk.ads");
    defaults_ = ReadConfig(ads, defaults_);
    if (ads.is_object()) {
        interstitialSeconds_ = std::max(0.0f, ads.value("interstitialSeconds", interstitialSeconds_));
        rewardedSeconds_ = std::max(0.0f, ads.value("rewardedSeconds", rewardedSeconds_));
        skipSeconds_ = std::max(0.0f, ads.value("skipSeconds", skipSeconds_));
        // Overrides start from the finished defaults, so those must be read first: with a default
        // loadSeconds of 2, a unit that sets only failLoad still takes 2 seconds.
        if (ads.contains("units") && ads["units"].is_object())
            for (auto& [id, unit] : ads["units"].items()) overrides_[id] = ReadConfig(unit, defaults_);
    }
}

void AdMediation::OnDestroy() {
    // No EndShown follows once the component is gone, so the pause is lifted here.
    if (showing_) Pause(false);
    if (view_) SceneObject::Destroy(view_.Get());
    if (banner_) SceneObject::Destroy(banner_.Get());
}

void AdMediation::Initialize(std::function<void()> done) {
    initDone_ = std::move(done);
    initPending_ = true;
}

void AdMediation::Update() {
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        // The pending flag is cleared and the callback moved out before the call, so a handler can
        // call Initialize again and be answered on a later Update.
        if (auto done = std::move(initDone_)) done();
    }
    Tick(Time::UnscaledDeltaTime());
}

void AdMediation::Tick(float seconds) {
    // A handler reached through FinishLoad may declare new units during this loop; inserting into
    // a std::map leaves its iterators valid.
    for (auto& [id, unit] : units_) {
        if (unit.state != AdUnitState::Loading) continue;
        unit.loadSecondsLeft -= seconds;
        if (unit.loadSecondsLeft <= 0) FinishLoad(unit);
    }
    if (!showing_) return;
    shown_.secondsLeft = std::max(0.0f, shown_.secondsLeft - seconds);
    shown_.skipSecondsLeft = std::max(0.0f, shown_.skipSecondsLeft - seconds);
    // An ad that has run out can be closed even if the skip delay is longer: a 2 second ad with a
    // 3 second delay gets its button after 2.
    if (shown_.secondsLeft <= 0) shown_.skipSecondsLeft = 0;
    if (shown_.kind == AdKind::Rewarded && shown_.secondsLeft <= 0 && !shown_.rewardSent) {
        // Set before the event, because the handler may close this ad and show another; set
        // afterwards, the flag would land on the new ad and cost it its reward.
        shown_.rewardSent = true;
        Emit(AdEventType::Rewarded, units_[shown_.unit]);
    }
    if (!showing_) return;  // the reward handler may have closed it
    // The label changes once a second, so a steady frame builds no text.
    const int second = shown_.secondsLeft > 0 ? int(std::ceil(shown_.secondsLeft)) : 0;
    // Seconds are rounded up, so 4.2 left reads 5 and the label goes empty only at zero.
    if (countdown_ && second != shownSecond_) {
        shownSecond_ = second;
        countdown_->SetText(second > 0 ? std::to_string(second) : "");
    }
    if (closeButton_ && shown_.skipSecondsLeft <= 0) closeButton_->SetActive(true);
}

AdUnitConfig AdMediation::ConfigFor(const std::string& unit) const {
    auto found = overrides_.find(unit);
    return found != overrides_.end() ? found->second : defaults_;
}

AdUnit& AdMediation::UnitFor(const std::string& id, AdKind kind) {
    auto [it, added] = units_.try_emplace(id);
    // Kind and config are fixed at the first declaration and not looked up again, which is why
    // SetFill and SetUnitConfig also write to the units already declared.
    if (added) {
        it->second.id = id;
        it->second.kind = kind;
        it->second.config = ConfigFor(id);
    }
    return it->second;
}

void AdMediation::DeclareUnit(const std::string& unit, AdKind kind) {
    UnitFor(unit, kind);
}

bool AdMediation::IsReady(const std::string& unit) const {
    auto found = units_.find(unit);
    return found != units_.end() && found->second.state == AdUnitState::Ready;
}

void AdMediation::Load(const std::string& id) {
    auto found = units_.find(id);
    if (found == units_.end()) {
        Log::Warning("ads: load of undeclared unit \"" + id + "\"");
        return;
    }
    AdUnit& unit = found->second;
    if (unit.state != AdUnitState::Idle) return;
    unit.state = AdUnitState::Loading;
    // Even a delay of 0 is finished by Tick, so the caller never gets the load's event from inside
    // Load.
    unit.loadSecondsLeft = unit.config.loadSeconds;
}

void AdMediation::FinishLoad(AdUnit& unit) {
    ++unit.loads;
    bool filled = !unit.config.failLoad;
    if (filled && unit.config.fill == AdFill::Never) filled = false;
    // With a fillChance of 0.3, a draw of 0.2 fills the unit and a draw of 0.5 does not. The draw
    // is made only in this mode and only if failLoad is off.
    if (filled && unit.config.fill == AdFill::Probability) filled = Random::Value() < unit.config.fillChance;
    unit.state = filled ? AdUnitState::Ready : AdUnitState::Idle;
    Emit(filled ? AdEventType::Loaded : AdEventType::LoadFailed, unit);
}

void AdMediation::Show(const std::string& id) {
    auto found = units_.find(id);
    if (found == units_.end()) {
        Log::Warning("ads: show of undeclared unit \"" + id + "\"");
        return;
    }
    AdUnit& unit = found->second;
    if (unit.state != AdUnitState::Ready || showing_ || unit.config.failDisplay) {
        // A configured display failure uses up the loaded ad. When another ad is on screen, the
        // refused unit stays ready for a later Show.
        if (unit.state == AdUnitState::Ready && !showing_) unit.state = AdUnitState::Idle;
        Emit(AdEventType::DisplayFailed, unit);
        return;
    }
    unit.state = AdUnitState::Idle;
    ++unit.shows;
    showing_ = true;
    shown_ = ShownAd{id, unit.kind, unit.kind == AdKind::Rewarded ? rewardedSeconds_ : interstitialSeconds_,
                     skipSeconds_, false};
    // The id's hash sets the first card and the show count moves on by one each time: with a hash
    // remainder of 3, the second show gives (2 + 3) % 4 = 1.
    FullScreenAdView view = BuildFullScreenAd(
        unit.kind == AdKind::Rewarded ? "Rewarded" : "Interstitial",
        (unit.shows + int(std::hash<std::string>{}(id) % kSponsorCards)) % kSponsorCards, [this] {
            if (CloseButtonShown()) Close();
        });
    view_ = view.root;
    // No real second equals -1, so the Tick(0) below is sure to write the label.
    shownSecond_ = -1;
    countdown_ = view.countdown;
    closeButton_ = view.closeButton;
    // Passes no time, but fills in the countdown and, with a skip delay of 0, brings up the close
    // button at once.
    Tick(0);
    Pause(true);
    Emit(AdEventType::Displayed, unit);
}

bool AdMediation::CloseButtonShown() const {
    return showing_ && closeButton_ && closeButton_->ActiveSelf();
}

void AdMediation::Close() {
    if (showing_) EndShown(AdEventType::Hidden);
}

void AdMediation::FailShown() {
    if (showing_) EndShown(AdEventType::DisplayFailed);
}

void AdMediation::EndShown(AdEventType last) {
    // The flag, the view and the pause are all settled before the event goes out, so a handler can
    // show the next ad straight away. shown_ keeps its unit id for that event.
    showing_ = false;
    if (view_) SceneObject::Destroy(view_.Get());
    view_.Reset();
    countdown_.Reset();
    closeButton_.Reset();
    Pause(false);
    Emit(last, units_[shown_.unit]);
}

void AdMediation::Pause(bool paused) {
    if (World* world = World::Current()) world->BroadcastPause(paused);
}

void AdMediation::Emit(AdEventType type, const AdUnit& unit) {
    if (onEvent) onEvent(AdEvent{type, unit.kind, unit.id});
}

// Only remembers the unit and colour; the strip is built by ShowBanner. One banner unit is held at
// a time, and showing or hiding any other id does nothing.
void AdMediation::CreateBanner(const std::string& unit, Color background) {
    DeclareUnit(unit, AdKind::Banner);
    bannerUnit_ = unit;
    bannerColor_ = background;
}

void AdMediation::ShowBanner(const std::string& unit) {
    if (unit != bannerUnit_ || banner_) return;
    banner_ = BuildBanner(bannerColor_);
    // Banners need no load and send no events; only the show is counted.
    ++units_[unit].shows;
}

void AdMediation::HideBanner(const std::string& unit) {
    if (unit != bannerUnit_ || !banner_) return;
    SceneObject::Destroy(banner_.Get());
    banner_.Reset();
}

void AdMediation::SetFill(AdFill fill, float chance) {
    defaults_.fill = fill;
    defaults_.fillChance = std::clamp(chance, 0.0f, 1.0f);
    // Overrides change too, or a unit declared later would bring back its old fill mode. Load
    // delays and failure switches stay as they are.
    for (auto& [id, config] : overrides_) config.fill = fill, config.fillChance = defaults_.fillChance;
    for (auto& [id, unit] : units_) unit.config.fill = fill, unit.config.fillChance = defaults_.fillChance;
}

void AdMediation::SetUnitConfig(const std::string& unit, const AdUnitConfig& config) {
    overrides_[unit] = config;
    auto found = units_.find(unit);
    // A load under way keeps the time it has left, but its outcome is judged by the new config.
    if (found != units_.end()) found->second.config = config;
}

}  // namespace Engine
