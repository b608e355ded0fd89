/*
 * Carries a lotto draw from request to payout. Showing the page may ask for a draw; the service's
 * answer and the locally made one both go through OnLottoDataBack, which stores the draw in the
 * profile and hands over to LottoReward. That tallies the tickets, lets LottoRules::Adjust settle
 * the numbers, pays a win and redraws the page. RefreshUI rebuilds the page from the profile and
 * the ticket slots, and the tick only lowers a counter in between. Init has to come first: until
 * then, enabling the page does nothing.
 */
#include "hubgames/GlimraLottoController.h"

#include <memory>

#include "data/GameData.h"
#include "data/GlimLottoData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/LottoContexts.h"
#include "hubgames/LottoTickets.h"
#include "plugins/ButtonAds.h"
#include "service/NetManager.h"
#include "ui/ContextManager.h"

using LottoTickets::CurrentProfile;

void GlimraLottoController::Init(HubHost& host) {
    hub = &host;
    Engine::Transform* root = GetTransform();
    yourNumberCountText = ViewParts::TextAt(root, "numbers/my/Text");
    addNumberBtnText = ViewParts::TextAt(root, "ads/Text");
    winNumberTimeText = ViewParts::TextAt(root, "numbers/time");
    rewardCountText = ViewParts::TextAt(root, "ball/board/reward");
    rewardTimeText = ViewParts::TextAt(root, "ball/board/time");
    freeBtnAddNumber = ViewParts::ButtonAt(root, "btn");
    adsBtnAddNumber = ViewParts::ButtonAt(root, "ads");
    ViewParts::OnClick(root, "btn", [this] { AddNumber(); });
    if (Engine::Transform* ads = root->Find("ads"))
        if (auto* adButton = ads->GetSceneObject()->GetComponent<ButtonAds>())
            adButton->Init([this] { AddNumber(); });
    ViewParts::OnClick(root, "numbers/my", [this] {
        ViewParts::Tone("button_click");
        if (hub)
            TorviGame::ContextManager::Instance()->Push(
                std::make_shared<GlimraLottonNumbersViewContext>(*hub));
    });
    // Set only once the hub, texts and buttons are in place, because OnPageShown relies on them
    // and OnEnable may run earlier.
    initialised = true;
    RefreshUI();
    // The hub initialises its parts before it shows its first page: only a page still shown a frame
    // later has been opened (its routine ends when the page is hidden first).
    if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(ShowWhenStillShown());
}

// Makes up for an OnEnable that came before Init and was ignored.
Engine::Routine GlimraLottoController::ShowWhenStillShown() {
    co_await Engine::NextFrame();
    OnPageShown();
}

void GlimraLottoController::OnEnable() {
    if (initialised) OnPageShown();
}

// The flag keeps adding and removing the handler paired, also when there was no NetManager while
// the page was shown.
void GlimraLottoController::OnDisable() {
    if (!handlerRegistered) return;
    handlerRegistered = false;
    if (auto* net = TorviGame::NetManager::Instance())
        net->RemoveHandler<Msg::LottoData>({this, &GlimraLottoController::OnLottoDataBack});
}

void GlimraLottoController::OnPageShown() {
    if (!handlerRegistered) {
        if (auto* net = TorviGame::NetManager::Instance()) {
            net->AddHandler<Msg::LottoData>({this, &GlimraLottoController::OnLottoDataBack});
            handlerRegistered = true;
        }
    }
    Profile* profile = CurrentProfile();
    // In whole seconds this means an age of at least kDrawPeriod, the moment the countdown reaches
    // 0. The handler is registered above, so it is in place before the request goes out.
    if (profile && LottoTickets::Now() - profile->LottoTimestamp() > LottoRules::kDrawPeriod - 1)
        AskForDraw();
    RefreshUI();
    if (Engine::Prefs::GetInt(kHelpNotShowKey, 0) == 0 && hub)
        TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraLottoHelpViewContext>(*hub));
}

void GlimraLottoController::AskForDraw() {
    TorviGame::NetManager* net = TorviGame::NetManager::Instance();
    Profile* profile = CurrentProfile();
    if (net && net->IsAuth() && profile) {
        Msg::RequestCode request;
        request.UserId = profile->UserId();
        request.Code = RequestCodes::kLottoDraw;
        net->SendMessage(request);
        return;
    }
    Msg::LottoData local;
    local.Number = kLocalDrawNumbers;
    // OnPageShown asks only when the held draw is dated no later than now - kDrawPeriod, so this
    // date passes the age check in OnLottoDataBack. The countdown then stands at 0.
    local.Timestamp = LottoTickets::Now() - LottoRules::kDrawPeriod;
    local.RewardType = kLocalRewardType;
    local.RewardCount = kLocalRewardCount;
    (void)OnLottoDataBack(local);
}

// All checks come before the first write, so a refused draw leaves the profile untouched. The
// result is Ok even then; a refusal shows only in lastRefusal and the log.
Engine::Result<> GlimraLottoController::OnLottoDataBack(const Msg::LottoData& data) {
    Profile* profile = CurrentProfile();
    if (!profile) return Engine::Ok();
    std::optional<LottoRules::Numbers> numbers = LottoRules::ParseDraw(data.Number);
    if (!numbers) {
        lastRefusal = "numbers";
        Engine::Log::Warning(
            "lotto: a draw \"" + data.Number +
            "\" is not six numbers in range (five of 1-60, one of 1-40); the held draw stays");
        return Engine::Ok();
    }
    // An equal timestamp is accepted and judged again: with 500 held, 499 is refused while 500 and
    // 501 are taken.
    if (data.Timestamp < profile->LottoTimestamp()) {
        lastRefusal = "older";
        Engine::Log::Warning("lotto: a draw of " + std::to_string(data.Timestamp) +
                             " is older than the held one of " + std::to_string(profile->LottoTimestamp()) +
                             "; the held draw stays");
        return Engine::Ok();
    }
    lastRefusal.clear();
    profile->SetLottoNumber({numbers->begin(), numbers->end()});
    profile->SetLottoTimestamp(static_cast<int32_t>(data.Timestamp));
    profile->SetLottoRewardType(data.RewardType);
    profile->SetLottoRewardCount(data.RewardCount);
    // Must follow the setters, since the tally and the judgement read the draw back from the
    // profile.
    LottoReward();
    return Engine::Ok();
}

void GlimraLottoController::LottoReward() {
    Profile* profile = CurrentProfile();
    if (!profile || !LottoRules::IsValid(profile->LottoNumber())) return RefreshUI();
    // The matrix is a member and still holds the previous tally, so it is zeroed first.
    for (auto& row : testHitMatrix) row.fill(0);
    LottoTickets::TallyAndRelease(profile->LottoTimestamp(), testHitMatrix);
    LottoRules::Numbers drawn{};
    std::copy(profile->LottoNumber().begin(), profile->LottoNumber().end(), drawn.begin());
    LottoRules::Judgement judgement =
        LottoRules::Adjust(testHitMatrix, drawn, [](int range) { return Engine::Random::Range(0, range); });
    // The profile keeps the numbers Adjust returned, which take the place of those that arrived,
    // and the tickets view shows them.
    profile->SetLottoNumber({judgement.numbers.begin(), judgement.numbers.end()});
    if (judgement.won) {
        auto& prizes = TorviGame::GameData::Instance()->glimLottoDataList;
        if (prizes.empty())
            Engine::Log::Warning("lotto: a ticket won but the prize table is empty; nothing is paid");
        else
            PayPrize(prizes[0]->token);
    }
    RefreshUI();
}

// Counts the prize, then reaches FlyCoin through the popup's finishCallback or, without its
// template, directly. With no hub only the count changes.
void GlimraLottoController::PayPrize(int32_t tokens) {
    ++prizesPaid;
    Engine::Ref<GlimraLottoController> self(this);
    // The popup may call this much later, so the page and its hub are tested again. The flag is
    // ignored: the same tokens fly in either way.
    auto fly = [self, tokens](bool) {
        if (!self || !self->hub) return;
        self->StartRoutine(self->hub->FlyCoin(tokens));
    };
    if (!hub) return;
    auto context = std::make_shared<GlimraWinViewContext>(*hub);
    if (!context->ViewType().viewTemplate) {
        Engine::Log::Warning("lotto: the hub has no prize popup; the prize of " + std::to_string(tokens) +
                             " tokens flies in at once");
        return fly(false);
    }
    context->tokenCount = tokens;
    context->multipleAble = false;
    context->finishCallback = fly;
    TorviGame::ContextManager::Instance()->Push(context);
}

// With a limit of ten, three pending tickets give "YOUR NUMBERS(3)" and "ADD NUMBERS (7)". Without
// a profile the page stays as it is.
void GlimraLottoController::RefreshUI() {
    Profile* profile = CurrentProfile();
    if (!profile) return;
    const int64_t draw = profile->LottoTimestamp();
    pendingCount = LottoTickets::CountPending(draw);
    if (yourNumberCountText)
        yourNumberCountText->SetText("YOUR NUMBERS(" + std::to_string(pendingCount) + ")");
    if (addNumberBtnText)
        addNumberBtnText->SetText("ADD NUMBERS (" +
                                  std::to_string(LottoRules::kMaxPendingTickets - pendingCount) + ")");
    // The date shown is that of the coming draw, one period after the held one.
    if (winNumberTimeText)
        winNumberTimeText->SetText(
            draw <= 0 ? "Winning Numbers -/-/-"
                      : "Winning Numbers " +
                            TorviGame::Utility::GetRealTime(draw + LottoRules::kDrawPeriod, "MM/dd/yyyy"));
    // An ad buys a ticket only while a slot is free and fewer than ten are pending.
    const bool slotFree = LottoTickets::Listed().size() < LottoTickets::Slots().size();
    if (adsBtnAddNumber && (pendingCount >= LottoRules::kMaxPendingTickets || !slotFree))
        adsBtnAddNumber->SetInteractable(false);
    // With nothing pending the free button is shown, otherwise the ad button, so the two are not
    // active together.
    if (freeBtnAddNumber) freeBtnAddNumber->GetSceneObject()->SetActive(pendingCount == 0);
    if (adsBtnAddNumber) adsBtnAddNumber->GetSceneObject()->SetActive(pendingCount != 0);
    // A draw made 100 seconds ago leaves kDrawPeriod - 100. The clamp turns an overdue or missing
    // draw into 0 and a date ahead of the clock into at most one period, before the value is
    // narrowed to 32 bits.
    rewardLeftSeconds = static_cast<int32_t>(std::clamp<int64_t>(
        draw - LottoTickets::Now() + LottoRules::kDrawPeriod, 0, LottoRules::kDrawPeriod));
    const bool dollarJackpot = profile->LottoRewardType() != 0 && hub && hub->HaveCashOut();
    ViewParts::SetShown(GetTransform(), "ball/board/money_obj", dollarJackpot);
    ViewParts::SetShown(GetTransform(), "ball/board/token_obj", !dollarJackpot);
    if (rewardCountText) rewardCountText->SetText(std::to_string(profile->LottoRewardCount()));
    if (rewardTimeText) rewardTimeText->SetText(GetFormatTime(rewardLeftSeconds));
}

// Takes one second off per call while the page is visible; hidden time is made up by RefreshUI,
// which reads the clock. Below 0 the text is left alone, so it stays at zero.
void GlimraLottoController::TimerTick() {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    --rewardLeftSeconds;
    if (rewardLeftSeconds >= 0 && rewardTimeText) rewardTimeText->SetText(GetFormatTime(rewardLeftSeconds));
}

// The picker gets a callback that refreshes the counts and buttons here, provided the page still
// exists.
void GlimraLottoController::AddNumber() {
    if (!hub) return;
    Engine::Ref<GlimraLottoController> self(this);
    TorviGame::ContextManager::Instance()->Push(
        std::make_shared<GlimraLottoAddNumberViewContext>(*hub, [self] {
            if (self) self->RefreshUI();
        }));
}

bool GlimraLottoController::AdButtonInteractable() const {
    return adsBtnAddNumber && adsBtnAddNumber->Interactable();
}
