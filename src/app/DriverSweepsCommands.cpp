// The driver's commands for the hub's lotto, raffles, leaderboard and cash-out: their state, and
// "sweeps" to bring the three pages up. Taps and typing on the pages' controls go through "tap" and
// "type" like any other.
//
// While no hub scene holds the pages (the hub scene is assembled elsewhere), {"op":"sweeps","do":
// "open"} places them under a stand-in host "SweepsHub" in the active scene, with the hub bundle's
// templates, so that they run against the real service as they will in the hub: the stand-in serves
// the view templates by field name, ticks the pages each second and pays fly-ins through the UI
// root's WalletCredits.
#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "arcade/LevelRewards.h"
#include "data/GameData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/Profile.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "hub/HubContexts.h"
#include "hub/ViewParts.h"
#include "hubgames/CashOutContexts.h"
#include "hubgames/CashOutDesk.h"
#include "hubgames/CashOutView.h"
#include "hubgames/GlimraLottoController.h"
#include "hubgames/HubViewPaths.h"
#include "hubgames/LeaderboardManager.h"
#include "hubgames/LeaderboardModel.h"
#include "hubgames/LottoTickets.h"
#include "hubgames/RaffleController.h"
#include "hubgames/RaffleItem.h"
#include "screens/WalletCredits.h"
#include "service/ClaimTimerHelper.h"
#include "service/ClaimTimerObject.h"
#include "service/TimeManager.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

using Json = Driver::Json;

using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

constexpr const char* kStandInName = "SweepsHub";
// Passed to WalletCredits and also used as the wait of the fly-in routines, so both work with the
// same length.
constexpr float kFlySeconds = 1.0f;
// Pairs a page's place under the hub with the resource path of its template. The place is either a
// bare name or one group and a name, since OpenStandIn splits it at the first slash only.
struct PagePlace {
    const char* where;
    const char* path;
};
constexpr PagePlace kPages[] = {{"content/lotto", "Hub/Sweeps/LottoPage"},
                                {"content/raffle", "Hub/Sweeps/RafflePage"},
                                {"leaderboard", "Hub/Sweeps/Leaderboard"}};

// A hub host for the pages while no hub scene holds them.
class SweepsStandInHost : public HubHost {
public:
    // The leading :: picks the free function; without it the method would call itself without end.
    bool HaveCashOut() const override { return ::HaveCashOut(); }
    // Only remembers the index for CurrentPage; which page is visible is set by OpenStandIn.
    void OnNavigateBtnClick(int index) override { page = index; }
    int CurrentPage() const override { return page; }
    void ChangeSpinGameMode(bool) override {}
    void GenerateScratchCard() override {}
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return spins; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override { return scratches; }
    // The credit is booked first and the routine then waits. With no WalletCredits nothing is
    // paid, but the routine still takes its second and finishes, so a page that awaits it can go
    // on.
    Engine::Routine FlyCoin(int coinAdd) override {
        if (WalletCredits* credits = WalletCredits::Instance()) credits->CreditCoins(coinAdd, kFlySeconds);
        co_await Engine::Wait(kFlySeconds);
    }
    Engine::Routine FlyMoney(float moneyAdd) override {
        if (WalletCredits* credits = WalletCredits::Instance()) credits->CreditDollars(moneyAdd, kFlySeconds);
        co_await Engine::Wait(kFlySeconds);
    }
    // A field that HubViewPaths does not know gives an empty path, and the caller gets null with
    // no load attempted.
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const override {
        const std::string path = HubViewPaths::ForField(field);
        return path.empty() ? nullptr : Engine::Template::LoadResource(path);
    }
    bool LeaderboardReady() const override { return LeaderboardModel::Instance().IsReady(); }

private:
    int page = kHubLottoPage;
    std::vector<GlimHomeSpinData*> spins;
    std::vector<GlimScratchData*> scratches;
};

// Makes sure the hub bundle is open before OpenStandIn instantiates templates. The load is
// completed inside this call because the templates are needed immediately afterwards.
Result<> EnsureHubBundle() {
    auto& loader = Engine::World::Running().Need<Engine::BundleLoader>(Engine::SystemPhase::Input);
    Engine::BundleAddress address = TRY(Engine::HubBundleAddress());
    // Only a bundle of the wanted version counts; one opened in another version does not prevent
    // the load.
    for (const Engine::OpenBundle& open : loader.Opened())
        if (open.version == address.version) return Ok();
    auto load = loader.Load(address, Engine::BundleDownloadTimeoutSeconds());
    return loader.Complete(*load, 30.0f);
}

// Resolves hub, page and component anew on each call, so no pointer is kept across scene changes.
// Null can mean no hub, no object at that place or no such component there, and the callers treat
// all three alike.
template <class Part>
Part* FindPart(const char* where) {
    HubHost* hub = HubHost::Find();
    if (!hub) return nullptr;
    Engine::Transform* at = hub->GetTransform()->Find(where);
    return at ? at->GetSceneObject()->GetComponent<Part>() : nullptr;
}

Result<> OpenStandIn(const std::string& show) {
    const bool lotto = show == "lotto", raffle = show == "raffle";
    // Checked before anything is created, so a refused request leaves the scene as it was.
    if (!show.empty() && !lotto && !raffle) return Fail("\"show\" must be \"lotto\" or \"raffle\"");
    HubHost* hub = HubHost::Find();
    if (!hub) {
        TRY(EnsureHubBundle());
        Engine::SceneObject* root =
            Engine::SceneObject::Create(kStandInName, nullptr, Engine::TransformKind::Rect);
        root->AddComponent<Engine::Canvas>();
        hub = root->AddComponent<SweepsStandInHost>();
        std::vector<HubPart*> parts;
        for (const PagePlace& place : kPages) {
            Engine::Transform* parent = root->GetTransform();
            std::string where = place.where;
            // "content/lotto" becomes the group "content" and the page "lotto"; "leaderboard" has
            // no slash and goes directly under the root.
            if (size_t slash = where.find('/'); slash != std::string::npos) {
                // The group made for the lotto page is found again for the raffle page, so both
                // share one "content" parent.
                Engine::Transform* group = parent->Find(where.substr(0, slash));
                parent = group ? group
                               : Engine::SceneObject::Create(where.substr(0, slash), parent,
                                                             Engine::TransformKind::Rect)
                                     ->GetTransform();
                where = where.substr(slash + 1);
            }
            Engine::SceneObject* page = Engine::Instantiate(place.path, parent);
            if (!page) return Fail(std::string("the template ") + place.path + " did not load");
            // The pages are later looked up by place, such as "content/raffle", so the object must
            // carry the name from kPages and not the one from its template.
            page->SetName(where);
            if (auto* part = page->GetComponent<HubPart>()) parts.push_back(part);
        }
        // Runs after the loop, so each part is initialised when all the pages are already in
        // place.
        for (HubPart* part : parts) part->Init(*hub);
        // The list is captured by copy because the local vector ends with this function. Its
        // pointers refer to components on pages under the same root as the host that repeats the
        // tick.
        root->GetComponent<SweepsStandInHost>()->Repeat(1.0f, 1.0f, [parts] {
            for (HubPart* part : parts) part->TimerTick();
        });
    }
    // An empty "show" leaves the visibility of the pages alone.
    if (show.empty()) return Ok();
    // Exactly one of the two is switched on: "raffle" hides lotto and shows raffle. The
    // leaderboard is not touched, and a page the hub does not have is skipped.
    for (const char* where : {"content/lotto", "content/raffle"})
        if (Engine::Transform* page = hub->GetTransform()->Find(where))
            page->GetSceneObject()->SetActive(std::string(where) ==
                                              (lotto ? "content/lotto" : "content/raffle"));
    return Ok();
}

Result<> Sweeps(const Json& request, Json& reply) {
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "open") {
        // Without "show" the lotto page is brought up; an explicit empty "show" only makes sure
        // that a hub exists.
        TRY(OpenStandIn(TRY(Driver::OptionalString(request, "show", "lotto"))));
    } else if (!action.empty()) {
        return Fail("\"do\" must be \"open\"");
    }
    HubHost* hub = HubHost::Find();
    reply["hub"] = hub ? Json(Driver::PathOf(*hub->GetSceneObject())) : Json(nullptr);
    for (const PagePlace& place : kPages) {
        // Null means that there is no such page, false that it exists but is hidden.
        Engine::Transform* page = hub ? hub->GetTransform()->Find(place.where) : nullptr;
        reply["pages"][place.where] =
            page ? Json(page->GetSceneObject()->ActiveInHierarchy()) : Json(nullptr);
    }
    return Ok();
}

// The order of the tests matters. With a draw stamp of 1000, a ticket stamped 0 is free and one
// stamped 1200 is pending; only stamps from 1 to 1000 reach the rule that decides whether the next
// draw judges them.
const char* TicketState(const GlimLottoNumberData& ticket, int64_t draw) {
    if (ticket.Timestamp() <= 0) return "free";
    if (ticket.Timestamp() > draw) return "pending";
    return LottoRules::TakesPart(ticket.Timestamp(), draw) ? "judged next" : "waiting";
}

// The draw and the tickets come from the stored data, so they are reported even when no lotto page
// is up; "page" is then null.
Result<> Lotto(const Json&, Json& reply) {
    Profile* profile = LottoTickets::CurrentProfile();
    if (!profile) return Fail("the tables are not loaded yet");
    const int64_t draw = profile->LottoTimestamp();
    reply["draw"] = {{"numbers", profile->LottoNumber()},
                     {"stamp", draw},
                     {"rewardType", profile->LottoRewardType()},
                     {"rewardCount", profile->LottoRewardCount()}};
    Json tickets = Json::array();
    int freeSlots = 0;
    for (GlimLottoNumberData* ticket : LottoTickets::Slots()) {
        // The same test as TicketState uses for "free", so the count agrees with the listed
        // states.
        if (ticket->Timestamp() <= 0) ++freeSlots;
        tickets.push_back({{"id", ticket->id},
                           {"numbers", ticket->Numbers()},
                           {"stamp", ticket->Timestamp()},
                           {"count", ticket->Count()},
                           {"state", TicketState(*ticket, draw)}});
    }
    reply["tickets"] = std::move(tickets);
    reply["freeSlots"] = freeSlots;
    reply["now"] = LottoTickets::Now();
    GlimraLottoController* page = FindPart<GlimraLottoController>("content/lotto");
    if (!page) {
        reply["page"] = nullptr;
        return Ok();
    }
    Engine::Transform* root = page->GetTransform();
    // Tests only the button's own switch, so the answer is the same while the page itself is
    // hidden. A path that is not found reads false.
    auto shown = [root](const char* path) {
        Engine::Transform* at = root->Find(path);
        return at && at->GetSceneObject()->ActiveSelf();
    };
    reply["page"] = {{"path", Driver::PathOf(*page->GetSceneObject())},
                     {"pending", page->PendingCount()},
                     {"freeButton", shown("btn")},
                     {"adButton", shown("ads")},
                     {"adInteractable", page->AdButtonInteractable()},
                     {"leftSeconds", std::max(0, page->RewardLeftSeconds())},
                     {"lastRefusal", page->LastRefusal()},
                     {"prizesPaid", page->PrizesPaid()}};
    return Ok();
}

// Works in two passes: first an entry for each record of the table, then, if the raffle page is
// up, its items are matched to those entries by id.
Result<> Raffles(const Json&, Json& reply) {
    Json raffles = Json::array();
    for (auto& record : TorviGame::GameData::Instance()->glimRaffleDataList) {
        Json entry = {
            {"id", record->id}, {"name", record->name}, {"count", record->Count()}, {"price", record->price}};
        // The timer is found by the name in the record and refreshed before it is read; a record
        // without a timer gets null.
        if (TorviGame::ClaimTimerObject* timer =
                TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(record->timerName)) {
            timer->Refresh();
            entry["timer"] = {{"name", record->timerName},
                              {"ready", timer->IsReady()},
                              {"timeToClaim", timer->GetTimeToClaim()}};
        } else {
            entry["timer"] = nullptr;
        }
        raffles.push_back(std::move(entry));
    }
    if (RaffleController* page = FindPart<RaffleController>("content/raffle")) {
        for (const auto& item : page->Items()) {
            if (!item || !item->Data()) continue;
            // Entries are taken by reference, so the fields land in the array itself. A raffle
            // that no item shows keeps its table data and has no "item", "state" or "leftSeconds".
            for (Json& entry : raffles)
                if (entry["id"] == item->Data()->id) {
                    entry["item"] = Driver::PathOf(*item->GetSceneObject());
                    entry["state"] = item->IsFinish() ? "drawn" : "running";
                    // A raffle past its end shows 0 and not a negative number. The type is spelled
                    // out so that both arguments of max have the same one.
                    entry["leftSeconds"] = std::max<int64_t>(0, item->LeftSeconds());
                }
        }
        reply["winner"] = {{"id", page->WinnerId()},
                           {"name", page->WinnerName()},
                           {"avatar", page->WinnerAvatar()},
                           {"pictureLoaded", static_cast<bool>(page->WinnerSprite())}};
        reply["page"] = Driver::PathOf(*page->GetSceneObject());
    } else {
        reply["page"] = nullptr;
    }
    // Moved last, because the matching above still writes into the entries.
    reply["raffles"] = std::move(raffles);
    return Ok();
}

Json WinnerJson(const Msg::WinnerData& winner) {
    return {{"userId", winner.UserId},
            {"name", winner.UserName},
            {"avatar", winner.Avatar},
            {"coin", winner.Coin}};
}

Result<> Leaderboard(const Json& request, Json& reply) {
    LeaderboardModel& model = LeaderboardModel::Instance();
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "view") {
        LeaderboardManager* part = FindPart<LeaderboardManager>("leaderboard");
        if (!part)
            return Fail("no leaderboard part: open the hub or {\"op\":\"sweeps\",\"do\":\"open\"} first");
        // Opening can be refused while the data is unknown, and the command then fails without a
        // report.
        if (!part->OpenView())
            return Fail("the leaderboard is not ready yet (its period or top list is unknown)");
    } else if (!action.empty()) {
        return Fail("\"do\" must be \"view\"");
    }
    reply["ready"] = model.IsReady();
    // The start is derived from the deadline: a Deadline of 200000 gives a start of 113600.
    // Without period information the whole entry is null.
    if (const auto& info = model.RankingInfoMsg())
        reply["period"] = {
            {"end", info->Deadline}, {"start", info->Deadline - 86400}, {"lastWinner", info->WinnerName}};
    else
        reply["period"] = nullptr;
    Json top = Json::array();
    if (const auto& ranking = model.RankingMsg())
        for (const Msg::WinnerData& winner : ranking->Winners) top.push_back(WinnerJson(winner));
    reply["top"] = std::move(top);
    // With no row for the player the key is left out, while "top" is at least an empty array.
    if (GlimLeaderboardData* row = model.Data())
        reply["player"] = {
            {"score", row->Coin()}, {"ranking", row->CurrentRanking()}, {"lastRanking", row->LastRanking()}};
    reply["gainsSeen"] = model.WinCoinTimesCounter();
    reply["now"] = LottoTickets::Now();
    return Ok();
}

// Looks only at the top of the context stack, so a cash-out view covered by another view is not
// found. Null also covers an empty stack and a top view without this component.
CashOutView* OpenCashOutView() {
    auto top = TorviGame::ContextManager::Instance()->PeekOrNull();
    Engine::SceneObject* view =
        top ? TorviGame::UIManager::Instance()->FindSingleUI(top->ViewType()) : nullptr;
    return view ? view->GetComponent<CashOutView>() : nullptr;
}

Result<> CashOut(Engine::Runtime& runtime, const Json& request, Json& reply) {
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "open") {
        const std::string which = TRY(Driver::OptionalString(request, "view", "hub"));
        if (which == "hub") {
            // The hub's context is built on a host, so one must exist first; the arcade's context
            // needs none and can be opened without a hub.
            HubHost* hub = HubHost::Find();
            if (!hub) return Fail("no hub: open the hub or {\"op\":\"sweeps\",\"do\":\"open\"} first");
            TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraRedeemViewContext>(*hub));
        } else if (which == "arcade") {
            TorviGame::ContextManager::Instance()->Push(std::make_shared<PaypalViewContext>());
        } else {
            return Fail("\"view\" must be \"hub\" or \"arcade\"");
        }
        // Runs one frame after the push, so the reply is built from a screen that has had a frame
        // to react.
        runtime.Step(1);
    } else if (action == "back") {
        // Goes through the input system, as a real press would, and does not pop the context
        // directly. The key needs the following frame to be handled.
        Engine::Input::InjectKey(Engine::Key::Back);
        runtime.Step(1);
    } else if (!action.empty()) {
        return Fail("\"do\" must be \"open\" or \"back\"");
    }
    // Looked up only now, because the frame run above can open or close the view.
    CashOutView* view = OpenCashOutView();
    const CashOutDesk& desk = CashOutDesk::Instance();
    reply["view"] = view ? Json(Driver::PathOf(*view->GetSceneObject())) : Json(nullptr);
    if (view) {
        // Page 0 is the cash tab; any other index is reported as rewards.
        reply["tab"] = view->CurrentPageIndex() == 0 ? "cash" : "rewards";
        reply["giftSize"] = view->CurrentSelectRewardIndex();
        reply["threshold"] = view->CurrentTerms().threshold;
        reply["giftPrices"] = view->CurrentTerms().giftPrices;
        reply["overlay"] = view->IsWaiting();
    }
    // The desk's state does not depend on a view, so it is reported even when none is open.
    reply["waiting"] = desk.Waiting();
    reply["lastCode"] = desk.LastCode().empty() ? Json(nullptr) : Json(desk.LastCode());
    reply["sent"] = desk.Sent();
    reply["debits"] = desk.Debits();
    reply["requestId"] = desk.RequestId();
    if (Profile* profile = LottoTickets::CurrentProfile()) {
        // As the profile's record writes it: the shortest decimal that reads back as the balance.
        const std::string dollars = ViewParts::ShortestText(profile->Dollar());
        // A float 0.1 widened directly to double would be written as 0.10000000149011612, but read
        // back from the text 0.1 it stays 0.1. The starting value is the fallback, since
        // from_chars leaves its target unchanged when it cannot parse.
        double shown = profile->Dollar();
        std::from_chars(dollars.data(), dollars.data() + dollars.size(), shown);
        reply["dollars"] = shown;
        reply["coins"] = profile->Coin();
    }
    return Ok();
}

}  // namespace

void AddSweepsCommands(Driver& driver) {
    driver.Add("sweeps", Sweeps);
    driver.Add("lotto", Lotto);
    driver.Add("raffles", Raffles);
    driver.Add("leaderboard", Leaderboard);
    // This handler takes the runtime as its first parameter, unlike the four above, because it
    // runs frames itself.
    driver.Add("cashout", CashOut);
}
