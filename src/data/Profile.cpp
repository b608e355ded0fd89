#include "data/Profile.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

using TorviGame::TorviEventManager;
using TorviGame::TorviEventType;
using TorviGame::ValueChangedArgs;

const RecordSchema<Profile>& Profile::Schema() {
    static const RecordSchema<Profile> schema = [] {
        RecordSchema<Profile> columns("Profile");
        columns.Column("id", &Profile::id);
        columns.Progress("userId", &Profile::userId, &Profile::SetUserId);
        columns.Progress("facebookId", &Profile::facebookId, &Profile::SetFacebookId);
        columns.Progress("facebookName", &Profile::facebookName, &Profile::SetFacebookName);
        columns.Progress("avatar", &Profile::avatar, &Profile::SetAvatar);
        columns.Progress("version", &Profile::version, &Profile::SetVersion);
        columns.Progress("coin", &Profile::coin, &Profile::SetCoin);
        columns.Progress("dollar", &Profile::dollar, &Profile::SetDollar);
        columns.Progress("adsCount", &Profile::adsCount, &Profile::SetAdsCount);
        columns.Progress("spinGameFreeCount", &Profile::spinGameFreeCount, &Profile::SetSpinGameFreeCount);
        columns.Progress("spinGameAdsCount", &Profile::spinGameAdsCount, &Profile::SetSpinGameAdsCount);
        columns.Progress("lottoNumber", &Profile::lottoNumber, &Profile::SetLottoNumber);
        columns.Progress("lottoTimestamp", &Profile::lottoTimestamp, &Profile::SetLottoTimestamp);
        columns.Progress("lottoRewardType", &Profile::lottoRewardType, &Profile::SetLottoRewardType);
        columns.Progress("lottoRewardCount", &Profile::lottoRewardCount, &Profile::SetLottoRewardCount);
        columns.Progress("dollarFinishStage", &Profile::dollarFinishStage, &Profile::SetDollarFinishStage);
        columns.Progress("stage", &Profile::stage, &Profile::SetStage);
        columns.Progress("ballId", &Profile::ballId, &Profile::SetBallId);
        columns.Progress("bootTimes", &Profile::bootTimes, &Profile::SetBootTimes);
        columns.Progress("allowRate", &Profile::allowRate, &Profile::SetAllowRate);
        return columns;
    }();
    return schema;
}

void Profile::SetCoin(int32_t value) {
    ValueChangedArgs<int32_t> change{coin, value};
    SetProgress(coin, value);
    TorviEventManager::Instance()->Notify<TorviEventType::CoinChanged>(change);
}

void Profile::SetDollar(float value) {
    ValueChangedArgs<float> change{dollar, value};
    SetProgress(dollar, value);
    TorviEventManager::Instance()->Notify<TorviEventType::MoneyChanged>(change);
}

std::string ProfileManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->profileList);
}

void ProfileManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->profileList);
}

template class ProgressRecord<Profile>;
template class RecordManager<Profile>;
template class ProgressRecordManager<Profile>;
