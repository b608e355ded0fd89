/*
 * Changes the player's coin and dollar balances and announces each change through the event
 * manager. Both setters capture the change, store the value, then notify. The profile list in
 * GameData also goes to and from the storage snapshot here.
 */
#include "data/Profile.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

using TorviGame::TorviEventManager;
using TorviGame::TorviEventType;
using TorviGame::ValueChangedArgs;

void Profile::SetCoin(int32_t value) {
    // Built before the set, while coin still has its old value: going from 50 to 80 yields the
    // pair 50, 80.
    ValueChangedArgs<int32_t> change{coin, value};
    SetProgress(coin, value);
    TorviEventManager::Instance()->Notify<TorviEventType::CoinChanged>(change);
}

void Profile::SetDollar(float value) {
    ValueChangedArgs<float> change{dollar, value};
    SetProgress(dollar, value);
    // Sent after the set and without comparing the values, so setting an equal amount notifies
    // too.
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
