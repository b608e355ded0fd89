/*
 * Lets the player fill one lotto ticket by hand or at random. MakeBalls builds the two panels;
 * clicks on balls and on filled slots both end in OnBlueBallClick or OnRedBallClick, which change
 * the slots and call Refresh. Three records must agree: choosenNumberArray (the ball's index plus
 * one, 0 for empty), slotBallIndex (the index, -1 for empty) and each ball's isSelect. Refresh
 * derives allNumberSet, which decides whether the card's button draws numbers or stores the ticket
 * and closes.
 */
#include "hubgames/GlimraLottoAddNumberView.h"

#include <numeric>
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/LottoBall.h"
#include "hubgames/LottoTickets.h"
#include "ui/ContextManager.h"

namespace {
constexpr const char* kQuickPick = "Quick Pick";
constexpr const char* kDone = "Done";
std::string SlotPath(int slot) {
    return "card/choose/" + std::to_string(slot);
}
}  // namespace

void GlimraLottoAddNumberView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("columns", &GlimraLottoAddNumberView::columns);
    r.Field("spacing", &GlimraLottoAddNumberView::spacing);
}

// The template's single ball serves as ball 0 and as the model for the clones. It is renamed to
// "ball0" on the way, so the lookup by "/ball" is meant to run once per panel. Without a model the
// list comes back empty.
std::vector<LottoBall*> GlimraLottoAddNumberView::MakeBalls(const char* panelPath, int count, bool red) {
    std::vector<LottoBall*> balls;
    Engine::Transform* model = GetTransform()->Find(std::string(panelPath) + "/ball");
    LottoBall* first = model ? model->GetSceneObject()->GetComponent<LottoBall>() : nullptr;
    if (!first) {
        Engine::Log::Warning(std::string("lotto picker: the template has no ball at ") + panelPath + "/ball");
        return balls;
    }
    auto* rect = dynamic_cast<Engine::RectTransform*>(model);
    const glm::vec2 origin = rect ? rect->AnchoredPosition() : glm::vec2(0);
    for (int i = 0; i < count; ++i) {
        LottoBall* ball = i == 0 ? first : Engine::Instantiate(*first, model->Parent());
        ball->GetSceneObject()->SetName("ball" + std::to_string(i));
        // Lays the balls out row by row, downwards from the model's position. With 5 columns and a
        // spacing of 100, ball 7 lands in column 2 of row 1, at an offset of (200, -100). columns
        // must not be 0.
        if (auto* at = dynamic_cast<Engine::RectTransform*>(ball->GetTransform()))
            at->SetAnchoredPosition(origin + glm::vec2(i % columns * spacing, -(i / columns) * spacing));
        ball->Init(i, [this, red](int index, bool selected) {
            red ? OnRedBallClick(index, selected) : OnBlueBallClick(index, selected);
        });
        balls.push_back(ball);
    }
    return balls;
}

void GlimraLottoAddNumberView::InitOnce(TorviGame::BaseContext*) {
    for (LottoBall* ball : MakeBalls("card/blue_panel", blueBallCount, false))
        blueBallList.emplace_back(ball);
    for (LottoBall* ball : MakeBalls("card/red_panel", redBallCount, true)) redBallList.emplace_back(ball);
    candidateBlueList.resize(blueBallCount);
    // The candidates are ball indices from 0, not the numbers shown, which are one higher.
    std::iota(candidateBlueList.begin(), candidateBlueList.end(), 0);
    candidateRedList.resize(redBallCount);
    std::iota(candidateRedList.begin(), candidateRedList.end(), 0);
    for (int slot = 0; slot < LottoRules::kNumberCount; ++slot)
        ViewParts::OnClick(GetTransform(), SlotPath(slot), [this, slot] {
            ViewParts::Tone("ball_click");
            // An empty slot has no ball to give back. For a filled one, passing true releases its
            // ball just as a click on the chosen ball would.
            if (slotBallIndex[slot] < 0) return;
            slot == LottoRules::kRedPosition ? OnRedBallClick(slotBallIndex[slot], true)
                                             : OnBlueBallClick(slotBallIndex[slot], true);
        });
    ViewParts::OnClick(GetTransform(), "card/btn", [this] { PickerButtonClick(); });
}

void GlimraLottoAddNumberView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    // The slots are emptied before Refresh, which reads them for the labels and for allNumberSet.
    ClearSlots();
    Refresh();
    ViewParts::Tone("ui_in");
}

void GlimraLottoAddNumberView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

void GlimraLottoAddNumberView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void GlimraLottoAddNumberView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

// Resets both arrays directly and then calls OnChoose on the balls still selected, which is the
// same call that chooses a ball; the isSelect test keeps it away from unselected ones.
void GlimraLottoAddNumberView::ClearSlots() {
    choosenNumberArray.fill(0);
    slotBallIndex.fill(-1);
    for (auto& ball : blueBallList)
        if (ball && ball->isSelect) ball->OnChoose();
    for (auto& ball : redBallList)
        if (ball && ball->isSelect) ball->OnChoose();
}

// Gives null for an index outside the list, which covers a panel that had no model ball; the
// callers then update the slot alone.
LottoBall* GlimraLottoAddNumberView::Ball(bool red, int index) const {
    const auto& list = red ? redBallList : blueBallList;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

// Has to run after every change to the slots, because PickerButtonClick relies on allNumberSet. A
// single 0 is enough to keep the button at "Quick Pick".
void GlimraLottoAddNumberView::Refresh() {
    allNumberSet = true;
    for (int slot = 0; slot < LottoRules::kNumberCount; ++slot) {
        const int32_t number = choosenNumberArray[slot];
        if (number == 0) allNumberSet = false;
        ViewParts::SetText(GetTransform(), SlotPath(slot) + "/Text",
                           number == 0 ? "?" : std::to_string(number));
    }
    ViewParts::SetText(GetTransform(), "card/btn/Text", allNumberSet ? kDone : kQuickPick);
}

// Choosing looks for the first empty blue slot, releasing for the slot that holds this ball's
// number. With slots 5, 0, 9, ball index 11 puts 12 into the gap. When no slot matches, as with a
// further ball once all are full, neither slots nor ball change.
void GlimraLottoAddNumberView::OnBlueBallClick(int index, bool alreadySelect) {
    if (index < 0 || index >= blueBallCount) return Refresh();
    for (int slot = 0; slot < LottoRules::kRedPosition; ++slot) {
        const bool match =
            alreadySelect ? choosenNumberArray[slot] == index + 1 : choosenNumberArray[slot] == 0;
        if (!match) continue;
        choosenNumberArray[slot] = alreadySelect ? 0 : index + 1;
        slotBallIndex[slot] = alreadySelect ? -1 : index;
        if (LottoBall* ball = Ball(false, index)) ball->OnChoose();
        // Without this stop one choice would fill every empty blue slot with the same number.
        break;
    }
    Refresh();
}

// There is a single red slot, so another red ball is accepted only after the current one has been
// released.
void GlimraLottoAddNumberView::OnRedBallClick(int index, bool alreadySelect) {
    constexpr int slot = LottoRules::kRedPosition;
    if (index < 0 || index >= redBallCount) return Refresh();
    const bool match = alreadySelect ? choosenNumberArray[slot] == index + 1 : choosenNumberArray[slot] == 0;
    if (match) {
        choosenNumberArray[slot] = alreadySelect ? 0 : index + 1;
        slotBallIndex[slot] = alreadySelect ? -1 : index;
        if (LottoBall* ball = Ball(true, index)) ball->OnChoose();
    }
    Refresh();
}

// Draws a whole new ticket, dropping numbers already chosen by hand. They must be released first:
// otherwise the new balls would find no empty slots, or a ball still selected could be drawn
// again. Taking the first entries of a shuffled list of distinct indices rules out duplicates
// among the blue numbers.
void GlimraLottoAddNumberView::QuickPick() {
    for (int slot = 0; slot < LottoRules::kRedPosition; ++slot)
        if (choosenNumberArray[slot] > 0) OnBlueBallClick(choosenNumberArray[slot] - 1, true);
    if (choosenNumberArray[LottoRules::kRedPosition] > 0)
        OnRedBallClick(choosenNumberArray[LottoRules::kRedPosition] - 1, true);
    TorviGame::Utility::ShuffleList(candidateBlueList);
    for (int i = 0; i < LottoRules::kRedPosition; ++i) OnBlueBallClick(candidateBlueList[i], false);
    TorviGame::Utility::ShuffleList(candidateRedList);
    // Any entry of a shuffled list serves as the draw; this one requires redBallCount to be
    // greater than kRedPosition.
    OnRedBallClick(candidateRedList[LottoRules::kRedPosition], false);
}

void GlimraLottoAddNumberView::PickerButtonClick() {
    ViewParts::Tone("button_click");
    // A quick pick leaves the view open with the button at "Done", so the player can still change
    // the numbers; storing them takes another press.
    if (!allNumberSet) return QuickPick();
    LottoRules::Numbers numbers{};
    std::copy(choosenNumberArray.begin(), choosenNumberArray.end(), numbers.begin());
    // When Fill reports failure the numbers are dropped and the view closes all the same.
    if (!LottoTickets::Fill(numbers))
        Engine::Log::Info("lotto picker: no free ticket slot; nothing is stored");
    TorviGame::ContextManager::Instance()->Pop();
}
