#include "screens/TopViewController.h"

#include <string>

#include "arcade/LevelRewards.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
void FindIfUnset(Engine::Ref<T>& ref, Engine::Transform* root, const char* path) {
    if (ref) return;
    if (Engine::Transform* found = root->Find(path)) ref = found->GetSceneObject()->GetComponent<T>();
}
template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}
}  // namespace

void TopViewController::Reflect(Engine::Reflector& r) {
    r.Field("progressBar", &TopViewController::progressBar);
    r.Field("firstStage", &TopViewController::firstStage);
    r.Field("lastStage", &TopViewController::lastStage);
    r.Field("levels", &TopViewController::levels);
    r.Field("coverLine", &TopViewController::coverLine);
    r.Field("coinTrs", &TopViewController::coinTrs);
    r.Field("DollarTrs", &TopViewController::DollarTrs);
    r.Field("firstDollarImage", &TopViewController::firstDollarImage);
    r.Field("LastDollarImage", &TopViewController::LastDollarImage);
    r.Field("backBtn", &TopViewController::backBtn);
}

void TopViewController::Awake() {
    Engine::Transform* self = GetTransform();
    FindIfUnset(progressBar, self, "Image/Image");
    FindIfUnset(firstStage, self, "Stage/Text/FirstStage");
    FindIfUnset(lastStage, self, "Stage/Text/LastStage");
}

void TopViewController::OnShow() {
    UpdateLevel();
}

void TopViewController::UpdateLevel() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    if (profiles.empty()) return;
    const Profile& profile = *profiles.front();
    const int s = profile.Stage();
    const int a = s / 4 * 4;
    if (firstStage) firstStage->SetText(std::to_string(a + 1));
    if (lastStage) lastStage->SetText(std::to_string(a + 5));
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) levels[i]->SetText(std::to_string(a + int(i) + 2));
    if (progressBar) progressBar->SetFillAmount(float(s % 4) * 0.25f);
    for (size_t i = 0; i < coverLine.size(); ++i) SetShown(coverLine[i], int(i) < s % 4);

    int row = profile.AdsCount();
    if (row >= kPayoutRows) {
        Engine::Log::Error("the top bar's payout row is out of range for an ads count of " +
                           std::to_string(row) + "; using row " + std::to_string(kPayoutRows - 1));
        row = kPayoutRows - 1;
    }
    auto& release = TorviGame::GameData::Instance()->releaseDataList;
    if (!release.empty()) {
        const ReleaseData& budget = *release[std::min<size_t>(size_t(row), release.size() - 1)];
        if (profile.Dollar() >= budget.dollarReleaseSum)
            SetShown(LastDollarImage, false);
        else if (LastDollarImage && !LastDollarImage->GetSceneObject()->ActiveSelf())
            SetShown(firstDollarImage, true);
    }
    SetShown(firstDollarImage, s <= 3 && profile.DollarFinishStage() == 0);
    const bool cashOut = HaveCashOut();
    if (DollarTrs && DollarTrs->Parent()) DollarTrs->Parent()->GetSceneObject()->SetActive(cashOut);
    if (!cashOut) {
        SetShown(firstDollarImage, false);
        SetShown(LastDollarImage, false);
    }
}
