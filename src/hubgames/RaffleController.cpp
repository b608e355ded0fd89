/*
 * Builds the rows of the raffle page, keeps their countdowns current while the page is shown, and
 * holds the winner that the rows display. Init creates the rows and then runs OnEnable itself if
 * the page is already active, because OnEnable does nothing before that point. Rows point back
 * here: a drawn row calls LoadWinner, and its reveal button reads the winner's name and sprite.
 * The winner is either delivered by a service message or picked locally, and both ways end in
 * LoadAvatar, which fills in the sprite later through a callback.
 */
#include "hubgames/RaffleController.h"

#include "data/GameData.h"
#include "data/GlimRaffleData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "framework/NetSpriteManager.h"
#include "hubgames/RaffleItem.h"
#include "service/ClaimTimerHelper.h"
#include "service/NetManager.h"
#include "service/UserRecordSync.h"

void RaffleController::Reflect(Engine::Reflector& r) {
    r.Field("raffleItemPrefab", &RaffleController::raffleItemPrefab);
    r.Field("itemSpacing", &RaffleController::itemSpacing);
}

void RaffleController::Init(HubHost& host) {
    hub = &host;
    Engine::Transform* content = GetTransform()->Find("mask/content");
    if (!content || !raffleItemPrefab) {
        Engine::Log::Warning(
            "raffles: the page has no \"mask/content\" or no item template; no raffle is shown");
    } else {
        raffleItemPrefab->SetActive(false);
        // The copies are placed under the same "mask/content" parent with plain local positions,
        // so this offset can be reused for each row.
        const glm::vec3 firstRow = raffleItemPrefab->GetTransform()->LocalPosition();
        int row = 0;
        for (auto& record : TorviGame::GameData::Instance()->glimRaffleDataList) {
            // Only shown records advance `row`, so a skipped one leaves no gap. With a spacing of
            // 330 and the second of three records skipped, the third gets row 1 and sits 330 below
            // the first.
            if (!TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(record->timerName)) {
                Engine::Log::Warning("raffles: raffle " + record->id + " names the claim timer \"" +
                                     record->timerName + "\", which the timer table lacks; it is not shown");
                continue;
            }
            Engine::SceneObject* copy = Engine::Instantiate(*raffleItemPrefab, content);
            copy->SetName("item" + std::to_string(row));
            copy->SetActive(true);
            copy->GetTransform()->SetLocalScale(glm::vec3(1));
            copy->GetTransform()->SetLocalPosition(firstRow + glm::vec3(0, -itemSpacing * float(row), 0));
            if (auto* item = copy->GetComponent<RaffleItem>()) {
                item->Setup(*this);
                itemList.emplace_back(item);
            }
            ++row;
        }
    }
    // Must be set before the OnEnable call below, which returns at once while it is false. It is
    // set even when no rows could be built, so the winner is still loaded.
    initialised = true;
    LoadWinner();
    if (GetSceneObject()->ActiveInHierarchy()) OnEnable();
}

void RaffleController::OnEnable() {
    if (!initialised) return;
    Refresh();
    Register(true);
}

void RaffleController::OnDisable() {
    Register(false);
}

// Adds or removes the winner handler, with `registered` keeping the two paired: a repeated call
// with the same value changes nothing, so OnEnable running twice adds one handler. Without a net
// manager the flag stays as it was, and a later call can still do the work.
void RaffleController::Register(bool on) {
    auto* net = TorviGame::NetManager::Instance();
    if (!net || on == registered) return;
    registered = on;
    if (on)
        net->AddHandler<Msg::WinnerData>({this, &RaffleController::OnRaffleWinnerBack});
    else
        net->RemoveHandler<Msg::WinnerData>({this, &RaffleController::OnRaffleWinnerBack});
}

void RaffleController::Refresh() {
    // Items of skipped records are not in the list: each item shows the next record with a timer.
    auto& records = TorviGame::GameData::Instance()->glimRaffleDataList;
    size_t next = 0;
    for (auto& item : itemList) {
        // Must skip by the same test as Init, or rows and records would drift apart. If record 1
        // of 0, 1, 2 has no timer, the first item gets index 0 and the second gets index 2.
        while (next < records.size() &&
               !TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(records[next]->timerName))
            ++next;
        if (item && next < records.size()) item->UpdateItem(static_cast<int>(next));
        // Moves on even when the item is gone, so the items after it keep their own records.
        ++next;
    }
}

void RaffleController::TimerTick() {
    // Ticks missed while the page is hidden are not made up here; the Refresh in OnEnable reads
    // the remaining time from the claim timers again.
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    for (auto& item : itemList)
        if (item) item->TimerTick();
}

void RaffleController::LoadWinner() {
    TorviGame::NetManager* net = TorviGame::NetManager::Instance();
    Profile* profile = UserRecordSync::CurrentProfile();
    // Signed in, the winner fields keep their old values until OnRaffleWinnerBack receives the
    // answer.
    if (net && net->IsAuth() && profile) {
        Msg::RequestCode request;
        request.UserId = profile->UserId();
        request.Code = RequestCodes::kRaffleWinner;
        net->SendMessage(request);
        return;
    }
    // One number serves all three fields: 3 gives the id "3", the name "PLAYER_3" and a picture
    // address ending in "/img/avatar_3". Each call draws again, so the local winner can change.
    winnerId = std::to_string(Engine::Random::Range(0, kLocalWinnerCount));
    raffleWinnerAvatar = Engine::Settings::GetString("service.baseUrl", "") + "/img/avatar_" + winnerId;
    winnerName = "PLAYER_" + winnerId;
    LoadAvatar();
}

Engine::Result<> RaffleController::OnRaffleWinnerBack(const Msg::WinnerData& data) {
    winnerId = data.UserId;
    raffleWinnerAvatar = data.Avatar;
    winnerName = data.UserName;
    LoadAvatar();
    return Engine::Ok();
}

void RaffleController::LoadAvatar() {
    if (raffleWinnerAvatar.empty()) return;
    auto* pictures = TorviGame::NetSpriteManager::Instance();
    if (!pictures) return;
    // The picture can arrive after the page is gone, so the callback holds a Ref and tests it
    // instead of using `this`.
    Engine::Ref<RaffleController> self(this);
    pictures->GetOnlineSprite(raffleWinnerAvatar, [self](std::shared_ptr<Engine::Sprite> sprite) {
        if (self && sprite) self->winnerSprite = std::move(sprite);
    });
}
