// The driver's hub commands: the hub scene's page, offers and countdowns, the scratch pile card by
// card, and scratching the card on top through the real pointer (press, drag, release).
#include <algorithm>

#include "app/Driver.h"
#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "engine/assets/BundleLoader.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "hub/cards/ScratchCardItem.h"
#include "hub/scene/GlimraSceneManager.h"
#include "screens/ViewManager.h"
#include "ui/LoopScrollViewGroup.h"

using Json = Driver::Json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {
// One name serves both the search through the opened bundles and the load itself, so the check and
// the load cannot drift apart.
constexpr const char* kHubScene = "GameScene";
// Each point after the first costs one frame, so a full list runs 1001 frames: one for the press,
// 999 for the moves and one for the release. The error text in HubScratch spells the limit out and
// has to change with it.
constexpr int kMaxScratchPoints = 1000;

// Turns a missing hub into an error that tells the caller how to open it. Callers unwrap it with
// TRY, so past that line their pointer is not null.
Result<GlimraSceneManager*> TheHub() {
    GlimraSceneManager* hub = GlimraSceneManager::Find();
    if (!hub) return Fail("the hub is not open (open it with {\"op\":\"hub\",\"do\":\"open\"} or --hub)");
    return hub;
}

const char* StateName(ScratchCardState state) {
    switch (state) {
        case ScratchCardState::Dealt:
            return "dealt";
        case ScratchCardState::Locked:
            return "locked";
        case ScratchCardState::Scratchable:
            return "scratchable";
        case ScratchCardState::Completed:
            return "completed";
        case ScratchCardState::Retired:
            return "retired";
    }
    // Reached when the value is none of the listed states. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a state is added.
    return "";
}

const char* HitName(RewardHitType hit) {
    switch (hit) {
        case RewardHitType::NoHit:
            return "NoHit";
        case RewardHitType::HitTarget:
            return "HitTarget";
        case RewardHitType::HitOther:
            return "HitOther";
    }
    return "";
}

// The path is relative to the hub's own transform. A missing object, or one without a Text, gives
// "", so a caller cannot tell it from an empty label.
std::string TextOf(const GlimraSceneManager& hub, const char* path) {
    Engine::Transform* t = hub.GetTransform()->Find(path);
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

// A hidden parent makes this false even if the object itself is switched on, and so does a path
// that leads nowhere.
bool Shown(const GlimraSceneManager& hub, const char* path) {
    Engine::Transform* t = hub.GetTransform()->Find(path);
    return t && t->GetSceneObject()->ActiveInHierarchy();
}

// Opens "GameScene" from the open hub bundle, through the loading scene when the arcade's UI root
// is there (as the home screen's hub button does).
Result<> OpenHub() {
    auto* loader = Engine::World::Find<Engine::BundleLoader>();
    const bool open =
        loader && std::any_of(loader->Opened().begin(), loader->Opened().end(), [](const auto& b) {
            return std::find(b.scenes.begin(), b.scenes.end(), kHubScene) != b.scenes.end();
        });
    // Checked before either way of loading, so a missing bundle comes back as an error with a hint
    // and no load is started.
    if (!open)
        return Fail("no open bundle holds \"GameScene\" (load it with {\"op\":\"bundle\",\"do\":\"load\"})");
    if (ViewManager* views = ViewManager::Instance())
        views->LoadScene(kHubScene, 0.0f);
    else
        Engine::Scenes::Load(kHubScene);
    // No frame is run and the hub is not looked up here, so Ok means that the load was requested.
    // A plain "hub" request tells whether the hub is there.
    return Ok();
}

Result<> Hub(const Json& request, Json& reply) {
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    // Handled before TheHub, which would fail while the hub is still closed. A request without
    // "do" reads as "" and falls through to the report.
    if (action == "open") return OpenHub();
    if (!action.empty()) return Fail("\"do\" must be \"open\"");
    GlimraSceneManager* hub = TRY(TheHub());
    reply["path"] = Driver::PathOf(*hub->GetSceneObject());
    reply["initialised"] = hub->Initialised();
    reply["page"] = hub->CurrentPage();
    reply["haveCashOut"] = hub->HaveCashOut();
    // Looks at the object in the scene, while haveCashOut is the hub's own flag, so a test can
    // compare the two.
    reply["moneyShown"] = Shown(*hub, "currency/money");
    reply["rolling"] = hub->AnyPartRolling();
    ScratchCardItem* top = hub->CurrentScratchCard();
    reply["countdowns"] = {{"newSpinCard", hub->NewSpinCardLeftSeconds()},
                           {"newScratchCard", hub->NewScratchCardLeftSeconds()},
                           {"scratchCard", top ? Json(top->TimeLeft()) : Json(nullptr)}};
    reply["pendingCredits"] = hub->PendingCredits();
    return Ok();
}

// Gives null unless the card hit a raffle and its index lies inside the list. With 5 raffles,
// index 4 gives an id, while 5 and -1 give null.
Json RaffleId(const ScratchOutcome& outcome) {
    const auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataList;
    if (!outcome.hitRaffle || outcome.raffleIndex < 0 ||
        outcome.raffleIndex >= static_cast<int>(raffles.size()))
        return nullptr;
    return raffles[outcome.raffleIndex]->id;
}

// The outcome is copied whatever state the card is in, so the reply does not wait for the card to
// be scratched. Without a surface, "revealed" is 0.
Json ScratchCardJson(const ScratchCardItem& card) {
    const ScratchOutcome& outcome = card.Outcome();
    Json cells = Json::array();
    for (int value : outcome.choosenList) cells.push_back(value);
    return {{"path", Driver::PathOf(*card.GetSceneObject())},
            {"state", StateName(card.State())},
            {"cover", card.CoverShown()},
            {"timeLeft", card.TimeLeft()},
            {"hitType", HitName(outcome.hitType)},
            {"dollarCard", outcome.dollarCard},
            {"tokens", outcome.reward.tokens},
            {"dollars", outcome.reward.dollars},
            {"raffle", outcome.hitRaffle},
            {"raffleId", RaffleId(outcome)},
            {"cells", cells},
            {"revealed", card.Surface() ? card.Surface()->Progress() : 0.0f},
            {"payouts", card.Payouts()}};
}

Result<> HubCards(const Json&, Json& reply) {
    GlimraSceneManager* hub = TRY(TheHub());
    Json spin = Json::array();
    for (const GlimHomeSpinData* row : hub->ChoosenSpinDataList())
        spin.push_back({{"id", row->id}, {"freeSpin", row->FreeSpin()}, {"imageId", row->imageId}});
    reply["spin"] = spin;
    const TorviGame::LoopScrollViewGroup* carousel = hub->SpinCardScrollView();
    // A missing carousel reads as page 0, the same as a carousel standing on group 0.
    reply["spinPage"] = carousel ? carousel->CurrentGroupIndex() : 0;
    reply["spinLabel"] = TextOf(*hub, "content/home/page/Text");
    ScratchCardItem* top = hub->CurrentScratchCard();
    Json pile = Json::array();
    for (const GlimScratchData* row : hub->ChoosenScratchDataList()) {
        Json card = {{"id", row->id}, {"unlock", row->Unlock()}, {"expireTime", row->expireTime}};
        // Rows are matched by address, not by id. The state comes from the card object on top, so
        // the other rows are "waiting": a pile of three with its first row on top may read
        // "scratchable", "waiting", "waiting".
        card["state"] = top && top->Row() == row ? StateName(top->State()) : "waiting";
        pile.push_back(card);
    }
    reply["scratch"] = pile;
    reply["top"] = top ? ScratchCardJson(*top) : Json(nullptr);
    reply["scratchLeft"] = TextOf(*hub, "content/scratch/page/Text");
    reply["noCard"] = Shown(*hub, "content/scratch/no_card");
    // The text is read even while the no-card sign is hidden, so it means something to the player
    // only together with "noCard".
    reply["noCardTime"] = TextOf(*hub, "content/scratch/no_card/cover/time");
    return Ok();
}

// A point of the card (0..1 from the cover's top-left corner) in window pixels.
Result<glm::vec2> CardPointOnScreen(const Engine::ScratchSurface& surface, const Json& point) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
        return Fail("each of \"points\" must be [x, y] in card coordinates 0..1");
    // Values outside the card are pulled to its edge instead of failing: a u of 1.2 lands on the
    // right edge.
    const float u = std::clamp(point[0].get<float>(), 0.0f, 1.0f);
    const float v = std::clamp(point[1].get<float>(), 0.0f, 1.0f);
    const Engine::RectTransform* rect = surface.GetRectTransform();
    const Engine::CanvasFrame frame = Engine::CanvasFrame::Build();
    const auto toDraw = frame.ToDrawOf(*surface.GetSceneObject());
    if (!rect || !toDraw) return Fail("the card on top is not on screen");
    const Engine::Rect local = rect->LocalRect();
    // The request counts v down from the top, but the rect counts y up from its minimum, hence 1 -
    // v. With a minimum of (-100, -50) and a size of (200, 100), the point [0.25, 0.2] becomes
    // (-50, 30).
    const glm::vec2 at = local.min + glm::vec2(u * local.size.x, (1.0f - v) * local.size.y);
    return Engine::ToDraw(*toDraw, at) * frame.ScaleFactor();
}

Result<> HubScratch(Engine::Runtime& runtime, const Json& request, Json& reply) {
    GlimraSceneManager* hub = TRY(TheHub());
    ScratchCardItem* top = hub->CurrentScratchCard();
    if (!top || !top->Surface()) return Fail("there is no scratch card on top");
    // The order of the tests matters: the key must exist before it is read, and ruling out an
    // empty list is what allows front() and back() below.
    if (!request.contains("points") || !request["points"].is_array() || request["points"].empty() ||
        request["points"].size() > kMaxScratchPoints)
        return Fail("\"points\" must be a list of 1 to 1000 points [x, y] in card coordinates 0..1");
    // The frames run below may destroy the card. The raw pointer is therefore not used after the
    // first step; this reference is, once it has been tested.
    Engine::Ref<ScratchCardItem> card(top);
    std::vector<glm::vec2> screen;
    // All points are converted before the press, so a bad one fails while the pointer is still up.
    // The positions are thus fixed as the card stood at the start.
    for (const Json& point : request["points"])
        screen.push_back(TRY(CardPointOnScreen(*top->Surface(), point)));
    Engine::Input::InjectPointer(Engine::PointerAction::Down, screen.front());
    runtime.Step(1);
    // A frame per move lets the game handle the positions one by one. A single point skips the
    // loop and is pressed and released in place.
    for (size_t i = 1; i < screen.size(); ++i) {
        Engine::Input::InjectPointer(Engine::PointerAction::Move, screen[i]);
        runtime.Step(1);
    }
    // The release is sent before the card is checked, so the pointer does not stay down when the
    // card has gone.
    Engine::Input::InjectPointer(Engine::PointerAction::Up, screen.back());
    runtime.Step(1);
    if (!card) return Fail("the card went during the scratch");
    reply["revealed"] = card->Surface() ? card->Surface()->Progress() : 0.0f;
    // True for that one state alone: a card that is already retired replies false here and
    // "retired" in "state".
    reply["completed"] = card->State() == ScratchCardState::Completed;
    reply["state"] = StateName(card->State());
    return Ok();
}

}  // namespace

// Hub and HubCards run no frames and so take no runtime; HubScratch steps the game between pointer
// events and needs it.
void AddHubCommands(Driver& driver) {
    driver.Add("hub", Hub);
    driver.Add("hub.cards", HubCards);
    driver.Add("hub.scratch", HubScratch);
}
