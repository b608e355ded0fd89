/*
 * Drives the hub's side panel: buttons are wired once, and the visible entries and identity block
 * are refreshed on each entry. Links either act in place, open another view over the panel, or
 * close it and move elsewhere. While the panel lives, Update compares the login state with what
 * was last drawn and redraws only on a difference. Being covered sets a flag that makes the next
 * resume pop the panel.
 */
#include "hub/panel/GlimraLeftPanelView.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/NetSpriteManager.h"
#include "framework/Utility.h"
#include "hub/HubContexts.h"
#include "plugins/FacebookManager.h"
#include "screens/ViewManager.h"
#include "ui/ContextManager.h"

namespace {
TorviGame::ContextManager& Stack() {
    return *TorviGame::ContextManager::Instance();
}

// The first profile in the list counts as the player; the result is null while the list is empty,
// and callers check for that.
Profile* Player() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles.front().get();
}

struct PageShortcut {
    const char* path;
    int page;
};
constexpr PageShortcut kShortcuts[] = {
    {"left/home", kHubHomeSpinPage}, {"left/scratch", kHubScratchPage}, {"left/spin", kHubSpinGamePage},
    {"left/lotto", kHubLottoPage},   {"left/raffle", kHubRafflePage},
};

// Opens a hub view over the panel, which then closes itself (see OnPause).
template <class Context>
void OpenOverPanel() {
    HubPopupView::Tone("button_click");
    // Without a hub the press only plays its tone, since the context needs a hub to refer to.
    if (HubHost* hub = HubHost::Find()) Stack().Push(std::make_shared<Context>(*hub));
}
}  // namespace

void GlimraLeftPanelView::InitOnce(TorviGame::BaseContext*) {
    Wire("left/top/btn", [] {
        Tone("button_click");
        Stack().Pop();
    });
    // The page number is copied into the handler, so a later press does not depend on the loop's
    // reference.
    for (const PageShortcut& shortcut : kShortcuts)
        Wire(shortcut.path, [this, page = shortcut.page] { Shortcut(page); });
    Wire("left/quit", [this] { Quit(); });
    Wire("left/redeem", [] { OpenOverPanel<GlimraRedeemViewContext>(); });
    Wire("left/leaderboard", [] { OpenOverPanel<GlimraLeaderboardViewContext>(); });
    Wire("left/privacy", [] {
        Tone("button_click");
        TorviGame::Utility::PrivacyPolicy();
    });
    Wire("left/term", [] {
        Tone("button_click");
        TorviGame::Utility::TermOfUse();
    });
    // The login can answer after the panel has gone, so the callback holds a Ref and checks it
    // before refreshing.
    Wire("left/user/login", [self = Engine::Ref<GlimraLeftPanelView>(this)] {
        Tone("button_click");
        if (FacebookManager* social = FacebookManager::Instance())
            social->Login([self](bool) {
                if (self) self->RefreshFBStatus();
            });
    });
    if (Engine::Transform* avatar = ChildAt("left/user/avatar"))
        avatarImage = avatar->GetSceneObject()->GetComponent<Engine::Image>();
    SetText("left/version", "version:" + Engine::App::Version());
}

void GlimraLeftPanelView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    // Reset on each entry; a flag left from an earlier cover would make the next resume close the
    // panel at once.
    covered_ = false;
    RefreshEntries();
    RefreshFBStatus();
}

void GlimraLeftPanelView::RefreshEntries() {
    HubHost* hub = HubHost::Find();
    Show("left/redeem", hub && hub->HaveCashOut());
    Show("left/leaderboard", hub && hub->LeaderboardReady());
}

void GlimraLeftPanelView::RefreshFBStatus() {
    FacebookManager* social = FacebookManager::Instance();
    const bool loggedIn = social && social->IsLoggedIn();
    Profile* player = Player();
    // Records what is being drawn, for Update to compare against. The name is kept empty when
    // logged out or without a profile.
    shownLoggedIn_ = loggedIn;
    shownName_ = loggedIn && player ? player->FacebookName() : std::string();
    Show("left/user/login", !loggedIn);
    Show("left/user/login/detail", !loggedIn);
    Show("left/user/avatar", loggedIn);
    SetText("left/user/name", loggedIn && player ? player->FacebookName() : std::string(kDefaultName));
    SetText("left/user/id", player ? player->UserId() : std::string());
    // The picture is requested only once its address is known; until then the image keeps what it
    // has.
    if (loggedIn && avatarImage && !social->ProfilePicUrl().empty())
        TorviGame::NetSpriteManager::Instance()->AddSpriteToImage(social->ProfilePicUrl(), avatarImage.Get());
}

void GlimraLeftPanelView::Update() {
    if (!alreadyInit) return;
    FacebookManager* social = FacebookManager::Instance();
    const bool loggedIn = social && social->IsLoggedIn();
    Profile* player = Player();
    // If the login arrives first with an empty name, the empty name is recorded; when the real
    // name comes in, it differs and the block is drawn again. The name is compared only while
    // logged in with a profile, because otherwise shownName_ is empty on purpose and a stored name
    // would trigger a redraw on every update.
    if (loggedIn != shownLoggedIn_ || (loggedIn && player && player->FacebookName() != shownName_))
        RefreshFBStatus();
}

// A shortcut refused while a wheel rolls still closes the panel; the page stays as it is.
void GlimraLeftPanelView::Shortcut(int page) {
    Tone("button_click");
    if (HubHost* hub = HubHost::Find()) hub->OnNavigateBtnClick(page);
    Stack().Pop();
}

void GlimraLeftPanelView::Quit() {
    Tone("button_click");
    // The panel leaves the stack first, so it is closed even when there is no UI root to load the
    // scene.
    Stack().Pop();
    if (ViewManager* views = ViewManager::Instance())
        views->LoadScene(kQuitScene, kQuitDelay);
    else
        Engine::Log::Error("the side panel cannot leave the hub: there is no UI root to load \"Ingame\"");
}

void GlimraLeftPanelView::OnPause(TorviGame::BaseContext* context) {
    // Set before the base class handles the pause, and read by OnResume.
    covered_ = true;
    HubPopupView::OnPause(context);
}

// The base OnResume is not called, so its handling does not run for a panel that is about to be
// popped.
void GlimraLeftPanelView::OnResume(TorviGame::BaseContext*) {
    if (covered_) Stack().Pop();
}
