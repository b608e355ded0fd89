#include "service/ClaimTimerHelper.h"

#include "data/ClaimTimerData.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "framework/TorviGameFramework.h"
#include "service/TimeManager.h"

namespace TorviGame {

ClaimTimerHelper* ClaimTimerHelper::Instance() {
    Engine::SceneObject* host = TorviGameFramework::Instance()->GetSceneObject();
    if (auto* found = host->GetComponent<ClaimTimerHelper>()) return found;
    return host->AddComponent<ClaimTimerHelper>();
}

void ClaimTimerHelper::Init() {
    timers.clear();
    timerDic.clear();
    TimeManager& clock = *TimeManager::Instance();
    for (const auto& record : GameData::Instance()->claimTimerDataList) {
        if (timerDic.count(record->timerName)) {
            Engine::Log::Warning("Timer已经被添加，类型：" + record->timerName);
            continue;
        }
        auto timer = std::make_unique<ClaimTimerObject>(clock, record->timerName, record->period,
                                                        record->startAvailable == 1);
        timer->Init();
        timerDic.emplace(record->timerName, timer.get());
        timers.push_back(std::move(timer));
    }
}

ClaimTimerObject* ClaimTimerHelper::GetClaimTimer(std::string_view type) const {
    auto found = timerDic.find(std::string(type));
    return found == timerDic.end() ? nullptr : found->second;
}

}  // namespace TorviGame
