/*
 * Rotates promotion entries inside a mask and handles what pressing them does. Awake wires the
 * entries, drops the login entry for a player already logged in, and builds the list that the
 * rotation walks through. Once enabled with at least two entries, a timer starts a slide routine
 * that moves one out and then the next one in. A first login reported back here also unlocks
 * scratch cards.
 */
#include "hub/popups/GlimraBanner.h"

#include "data/GameData.h"
#include "data/GlimScratchData.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "hub/HubContexts.h"
#include "hub/popups/HubPopupView.h"
#include "plugins/FacebookManager.h"
#include "ui/ContextManager.h"

namespace {
// A missing entry or one without a Button is skipped, so a template may leave some out.
void Wire(Engine::Transform* entry, std::function<void()> onClick) {
    auto* button = entry ? entry->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
    if (button) button->onClick.AddListener(std::move(onClick));
}
}  // namespace

void GlimraBanner::Reflect(Engine::Reflector& r) {
    r.Field("currentIndex", &GlimraBanner::currentIndex);
}

void GlimraBanner::Awake() {
    Engine::Transform* mask = GetTransform()->Find("mask");
    if (!mask) {
        Engine::Log::Warning("the banner \"" + Name() + "\" has no \"mask\" with entries b1..b3");
        // A count of 0 makes Shown return null and keeps OnEnable from starting the timer.
        childCount = 0;
        return;
    }
    Engine::Transform* daily = mask->Find("b1");
    Engine::Transform* login = mask->Find("b2");
    Engine::Transform* leaderboard = mask->Find("b3");
    Wire(daily, [] {
        HubPopupView::Tone("button_click");
        if (HubHost* hub = HubHost::Find())
            TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraDailyRewardViewContext>(*hub));
    });
    // Held as a Ref because the login may report back after the banner has gone.
    Wire(login, [self = Engine::Ref<GlimraBanner>(this)] {
        HubPopupView::Tone("button_click");
        if (FacebookManager* social = FacebookManager::Instance())
            social->Login([self](bool firstLogin) {
                if (self) self->OnLoginReport(firstLogin);
            });
    });
    Wire(leaderboard, [] {
        if (HubHost* hub = HubHost::Find())
            TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraLeaderboardViewContext>(*hub));
    });
    FacebookManager* social = FacebookManager::Instance();
    const bool loggedIn = social && social->IsLoggedIn();
    if (loggedIn && login) Engine::SceneObject::Destroy(login->GetSceneObject());
    // The login entry just destroyed is passed as null, so it never enters the rotation.
    for (Engine::Transform* entry : {daily, loggedIn ? nullptr : login, leaderboard})
        if (entry) entries_.emplace_back(entry);
    // Replaces the default or earlier count with the entries really found; the index arithmetic
    // relies on it matching the list.
    childCount = int(entries_.size());
    LayOut();
}

void GlimraBanner::LayOut() {
    if (childCount == 0) return;
    // Brings any stored index into range, negative ones too: with 3 entries, 5 becomes 2 and -1
    // becomes 2.
    currentIndex = ((currentIndex % childCount) + childCount) % childCount;
    for (int i = 0; i < childCount; ++i) {
        if (!entries_[size_t(i)]) continue;
        entries_[size_t(i)]->GetSceneObject()->SetActive(i == currentIndex);
        entries_[size_t(i)]->SetLocalPosition({0, 0, 0});
    }
}

void GlimraBanner::OnEnable() {
    // A single entry has nothing to change places with, so it stays still.
    if (childCount > 1) Repeat(kRotateSeconds, kRotateSeconds, [this] { StartRoutine(Slide()); });
}

Engine::Transform* GlimraBanner::Shown() const {
    if (childCount == 0) return nullptr;
    return entries_[size_t(currentIndex)].Get();
}

Engine::Routine GlimraBanner::Slide() {
    Engine::Transform* out = Shown();
    if (out) {
        // Ends any move still running on this entry, so that its leaving tween is the only one to
        // set its height.
        Engine::Tweens::Kill(out);
        auto leave = Engine::Tweens::LocalMoveY(out, out->LocalPosition().y + kSlideDistance, kSlideSeconds);
        // The routine waits for the exit to finish, so the two entries are not shown together; a
        // full change takes 2 s out and 2 s in.
        co_await *leave;
        out->GetSceneObject()->SetActive(false);
    }
    // Wraps from the last entry to the first. The count can't be 0 here, since the timer runs only
    // with two or more entries.
    currentIndex = (currentIndex + 1) % childCount;
    Engine::Transform* in = Shown();
    if (!in) co_return;
    // Placed below the mask before it is activated, so it doesn't appear for a moment at its old
    // position.
    in->SetLocalPosition({0, -kSlideDistance, 0});
    in->GetSceneObject()->SetActive(true);
    co_await *Engine::Tweens::LocalMoveY(in, 0, kSlideSeconds);
}

int GlimraBanner::UnlockLoginBonus() {
    int unlocked = 0;
    for (auto& card : TorviGame::GameData::Instance()->glimScratchDataList) {
        if (unlocked == kLoginBonusCards) break;
        // A value other than 0 counts as unlocked and uses up none of the bonus. With states 1, 0,
        // 0, 1, 0, 0 the second, third and fifth cards are unlocked and the result is 3; with
        // fewer locked cards the result is smaller.
        if (card->Unlock() != 0) continue;
        card->SetUnlock(1);
        ++unlocked;
    }
    return unlocked;
}

void GlimraBanner::OnLoginReport(bool firstLogin) {
    if (!firstLogin) return;
    HubPopupView::Tone("general_ui");
    UnlockLoginBonus();
}
