#pragma once
// GlimraLeftPanelView: the hub's side panel. It carries the player's identity (social name and
// picture, or "glimra_player"), page shortcuts, cash-out (only while the hub offers it), the
// leaderboard (only once it is ready), the legal links, the version line and the way back to the
// level scene. Every press plays "button_click" first.
//
// The identity block follows the login: the login reports back before the social profile (name,
// picture) has arrived, so the block is filled again when the logged-in name changes.
//
// Covered by another view, the panel closes for good: it hides at once and leaves the stack as soon
// as it is uncovered, without showing again. Popping it at the moment it is covered would resume the
// view below it while the new view lands on top of both.
//
// Template children: "left/top/btn", "left/home", "left/scratch", "left/spin", "left/lotto",
// "left/raffle", "left/redeem", "left/leaderboard", "left/quit", "left/privacy", "left/term",
// "left/user/login" (with "detail"), "left/user/avatar" (an Image), "left/user/name", "left/user/id",
// "left/version".
#include <string>

#include "engine/core/Ref.h"
#include "hub/popups/HubPopupView.h"

namespace Engine {
class Image;
}

class GlimraLeftPanelView : public HubPopupView {
public:
    static constexpr const char* kDefaultName = "glimra_player";
    static constexpr const char* kQuitScene = "Ingame";
    static constexpr float kQuitDelay = 0.3f;

    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;
    void Update() override;

    // Fills the identity block from the social login and the profile.
    void RefreshFBStatus();
    // Which entries the hub's state allows.
    void RefreshEntries();
    bool Covered() const { return covered_; }

private:
    void Shortcut(int page);
    void Quit();

    Engine::Ref<Engine::Image> avatarImage;
    bool covered_ = false;
    bool shownLoggedIn_ = false;
    std::string shownName_;
};
