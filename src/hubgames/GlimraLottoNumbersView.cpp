/*
 * Lists the player's tickets beside the winning numbers and lets an ad raise the tickets' weights.
 * InitOnce collects pointers to the ticket data once and draws one row for each; OnAdWatched later
 * changes the data through those pointers and redraws the same rows, so list order and row order
 * have to agree.
 */
#include "hubgames/GlimraLottoNumbersView.h"

#include "engine/assets/FieldCodec.h"

#include "data/GlimLottoNumberData.h"
#include "data/Profile.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/LottoTickets.h"
#include "plugins/ButtonAds.h"
#include "ui/ContextManager.h"

void GlimraLottoNumbersView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("rowHeight", &GlimraLottoNumbersView::rowHeight);
}

void GlimraLottoNumbersView::InitOnce(TorviGame::BaseContext*) {
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "frame/quit", [] {
        ViewParts::Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    if (Engine::Transform* ads = root->Find("frame/btn"))
        if (auto* adButton = ads->GetSceneObject()->GetComponent<ButtonAds>())
            adButton->Init([this] { OnAdWatched(); });
    Profile* profile = LottoTickets::CurrentProfile();
    if (profile) {
        // This is the held draw's own date, whereas the lotto page shows the date one period
        // later.
        ViewParts::SetText(
            root, "frame/time",
            "Winning Numbers " + TorviGame::Utility::GetRealTime(profile->LottoTimestamp(), "MM/dd/yyyy"));
        Engine::Transform* win = root->Find("frame/win");
        const auto& numbers = profile->LottoNumber();
        // Stops at the shorter of the two, so spare children keep the template's text and surplus
        // numbers are not shown.
        for (int i = 0; win && i < win->ChildCount() && i < static_cast<int>(numbers.size()); ++i)
            ViewParts::SetText(win->GetChild(i), "Text", std::to_string(numbers[i]));
    }
    choosenDataList = LottoTickets::Listed();
    Engine::Transform* row = root->Find("frame/numbers/number");
    if (!row) return;
    // With no tickets the template row would show its sample text, and an ad would have no weight
    // to raise, so the row is hidden and the button disabled.
    if (choosenDataList.empty()) {
        row->GetSceneObject()->SetActive(false);
        if (auto* button = ViewParts::ButtonAt(root, "frame/btn")) button->SetInteractable(false);
        return;
    }
    // The template row itself serves the first ticket; only the others need copies.
    DrawRow(row, *choosenDataList[0]);
    for (size_t i = 1; i < choosenDataList.size(); ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(*row->GetSceneObject(), row->Parent());
        // No layout group stacks the rows: each copy sits one row height below the one before.
        copy->GetTransform()->SetLocalPosition(row->LocalPosition() - glm::vec3(0, rowHeight * float(i), 0));
        copy->GetTransform()->SetLocalScale(glm::vec3(1));
        DrawRow(copy->GetTransform(), *choosenDataList[i]);
    }
}

// Children 0 to 5 take the numbers and child 6 the weight; later children are left alone. A ticket
// with fewer than six numbers leaves the remaining number texts unchanged.
void GlimraLottoNumbersView::DrawRow(Engine::Transform* row, const GlimLottoNumberData& ticket) {
    for (int i = 0; i < row->ChildCount(); ++i) {
        const bool isNumber = i < static_cast<int>(ticket.Numbers().size()) && i < LottoRules::kNumberCount;
        if (isNumber)
            ViewParts::SetText(row->GetChild(i), "Text", std::to_string(ticket.Numbers()[i]));
        else if (i == LottoRules::kNumberCount)
            ViewParts::SetText(row->GetChild(i), "Text", std::to_string(ticket.Count()));
    }
}

void GlimraLottoNumbersView::OnAdWatched() {
    Engine::Transform* rows = GetTransform()->Find("frame/numbers");
    // Ticket i is redrawn in child i of "frame/numbers", so the template row must be the first
    // child with the copies after it in order. The weight rises, say from 1 to 2, even when no row
    // is found.
    for (size_t i = 0; i < choosenDataList.size(); ++i) {
        choosenDataList[i]->SetCount(choosenDataList[i]->Count() + 1);
        if (rows && static_cast<int>(i) < rows->ChildCount())
            DrawRow(rows->GetChild(static_cast<int>(i)), *choosenDataList[i]);
    }
}

void GlimraLottoNumbersView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("ui_in");
}

void GlimraLottoNumbersView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

void GlimraLottoNumbersView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void GlimraLottoNumbersView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
