/*
 * Fills the leaderboard once from what LeaderboardModel and the player's profile hold, then only
 * animates it. InitOnce writes the previous winner, the dates, the podium and the player's own
 * line, and skips a part whose message is absent. OnEnter slides the podium in and starts
 * RotateNotices, which alternates the two notices. Nothing here listens for changes, so data that
 * reaches the model later does not appear in a view already open.
 */
#include "hubgames/GlimraLeaderboardView.h"

#include "data/GlimLeaderboardData.h"
#include "data/Profile.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/NetSpriteManager.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/LeaderboardModel.h"
#include "hubgames/LeaderboardRanking.h"
#include "plugins/FacebookManager.h"
#include "service/UserRecordSync.h"
#include "ui/ContextManager.h"

namespace {
// One day in seconds; taken from the deadline, it gives the day on which the period began.
constexpr int64_t kPeriod = 86400;
constexpr float kNotchRaise = 60;
// Replaces only the first occurrence of the mark and returns the text unchanged when the mark is
// absent.
std::string Replace(std::string text, const char* mark, const std::string& with) {
    if (size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, std::string(mark).size(), with);
    return text;
}
}  // namespace

// Ranks 1 to rankingSize are printed as numbers; 0, negative values and anything beyond the size
// give kNotEligible.
std::string GlimraLeaderboardView::RankingText(int32_t ranking) {
    return ranking <= 0 || ranking > LeaderboardRanking::rankingSize ? kNotEligible : std::to_string(ranking);
}

void GlimraLeaderboardView::InitOnce(TorviGame::BaseContext*) {
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "back", [] {
        ViewParts::Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    const LeaderboardModel& model = LeaderboardModel::Instance();
    if (const auto& info = model.RankingInfoMsg()) {
        if (Engine::Text* winner = ViewParts::TextAt(root, "winner")) {
            std::string text = Replace(winner->GetText(), "{0}", info->WinnerName);
            // With a deadline shown as the 12th, "{1}" becomes the 11th, while "next_time" below
            // shows the 12th itself.
            winner->SetText(Replace(text, "{1}",
                                    TorviGame::Utility::GetRealTime(info->Deadline - kPeriod, "dd/MM/yyyy")));
        }
        ViewParts::SetText(root, "next_time", TorviGame::Utility::GetRealTime(info->Deadline, "dd/MM/yyyy"));
    }
    if (const auto& ranking = model.RankingMsg()) {
        // Stops at the shorter of the list and the podium, so places without a winner keep the
        // template's content.
        for (size_t i = 0; i < ranking->Winners.size() && i < LeaderboardModel::kRankingSize; ++i) {
            const std::string place = "platform/" + std::to_string(i);
            const Msg::WinnerData& entry = ranking->Winners[i];
            ViewParts::SetText(root, place + "/name", entry.UserName);
            ViewParts::SetText(root, place + "/token", std::to_string(entry.Coin));
            Engine::Transform* avatar = root->Find(place + "/avatar");
            auto* image = avatar ? avatar->GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
            // Without an avatar address or a picture manager the image keeps the template's
            // sprite.
            if (image && !entry.Avatar.empty())
                if (auto* pictures = TorviGame::NetSpriteManager::Instance())
                    pictures->AddSpriteToImage(entry.Avatar, image);
        }
    }
    if (Engine::Transform* mine = root->Find("down/my_image"))
        if (auto* image = mine->GetSceneObject()->GetComponent<Engine::Image>())
            if (auto* facebook = FacebookManager::Instance(); facebook && facebook->ProfileSprite())
                image->SetSprite(facebook->ProfileSprite());
    GlimLeaderboardData* row = model.Data();
    Profile* profile = UserRecordSync::CurrentProfile();
    // A missing row counts as ranking 0, which RankingText turns into "not eligible"; the coins
    // then read 0.
    ViewParts::SetText(root, "down/ranking", RankingText(row ? row->CurrentRanking() : 0));
    ViewParts::SetText(root, "down/my_name", profile ? profile->FacebookName() : std::string());
    ViewParts::SetText(root, "down/win_coin", std::to_string(row ? row->Coin() : 0));
}

void GlimraLeaderboardView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    if (auto* podium = dynamic_cast<Engine::RectTransform*>(GetTransform()->Find("platform"))) {
        // Puts the podium at a fixed start, so the one-second slide to height 340 looks the same
        // whatever position the template gives it.
        podium->SetAnchoredPosition({0, 0});
        Engine::Tweens::AnchorPosY(podium, 340, 1.0f);
    }
    // On a notched screen the player's line sits higher, clear of the rounded bottom edge.
    if (TorviGame::Utility::IsBangScreen())
        if (Engine::Transform* down = GetTransform()->Find("down"))
            down->SetLocalPosition(down->LocalPosition() + glm::vec3(0, kNotchRaise, 0));
    StartRoutine(RotateNotices());
}

// The index advances before the first display, so "msg2" comes first. Each notice stays for 10
// seconds, followed by 1 second with both hidden, which makes a full cycle 22 seconds. The loop
// has no exit of its own.
Engine::Routine GlimraLeaderboardView::RotateNotices() {
    while (true) {
        msgIndex = (msgIndex + 1) % 2;
        ViewParts::SetShown(GetTransform(), "msg2", msgIndex == 1);
        ViewParts::SetShown(GetTransform(), "msg1", msgIndex == 0);
        co_await Engine::Wait(10);
        ViewParts::SetShown(GetTransform(), "msg1", false);
        ViewParts::SetShown(GetTransform(), "msg2", false);
        co_await Engine::Wait(1);
    }
}

void GlimraLeaderboardView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

// Hides the whole view while it is paused; OnResume shows the same object again without refilling
// it.
void GlimraLeaderboardView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void GlimraLeaderboardView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
