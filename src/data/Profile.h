#pragma once
// Profile: the one record of the player (table section 13, one row; everywhere row 0 of
// GameData::profileList): identity, wallet, level, chosen skin, spin allowances, lotto state and the
// counters of the payout budget. Both halves of the game change the same record.
//
// Every field but id is progress (see ProgressRecord.h): each setter call rewrites
// "json/Profile_<id>" at once, and every save raises Version by one first, so Version counts saves;
// the sign-in takes the side with the higher Version as the newer record. SetCoin and SetDollar then
// announce CoinChanged / MoneyChanged (ValueChangedArgs with the balance before and after) on the
// event bus, on every call, also when the value stays the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class Profile : public ProgressRecord<Profile> {
public:
    static constexpr TableInfo kTable{"Profile", "profile", 13, 1, 1};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &Profile::id),
            ProgressColumn("userId", &Profile::userId, &Profile::SetUserId),
            ProgressColumn("facebookId", &Profile::facebookId, &Profile::SetFacebookId),
            ProgressColumn("facebookName", &Profile::facebookName, &Profile::SetFacebookName),
            ProgressColumn("avatar", &Profile::avatar, &Profile::SetAvatar),
            ProgressColumn("version", &Profile::version, &Profile::SetVersion),
            ProgressColumn("coin", &Profile::coin, &Profile::SetCoin),
            ProgressColumn("dollar", &Profile::dollar, &Profile::SetDollar),
            ProgressColumn("adsCount", &Profile::adsCount, &Profile::SetAdsCount),
            ProgressColumn("spinGameFreeCount", &Profile::spinGameFreeCount, &Profile::SetSpinGameFreeCount),
            ProgressColumn("spinGameAdsCount", &Profile::spinGameAdsCount, &Profile::SetSpinGameAdsCount),
            ProgressColumn("lottoNumber", &Profile::lottoNumber, &Profile::SetLottoNumber),
            ProgressColumn("lottoTimestamp", &Profile::lottoTimestamp, &Profile::SetLottoTimestamp),
            ProgressColumn("lottoRewardType", &Profile::lottoRewardType, &Profile::SetLottoRewardType),
            ProgressColumn("lottoRewardCount", &Profile::lottoRewardCount, &Profile::SetLottoRewardCount),
            ProgressColumn("dollarFinishStage", &Profile::dollarFinishStage, &Profile::SetDollarFinishStage),
            ProgressColumn("stage", &Profile::stage, &Profile::SetStage),
            ProgressColumn("ballId", &Profile::ballId, &Profile::SetBallId),
            ProgressColumn("bootTimes", &Profile::bootTimes, &Profile::SetBootTimes),
            ProgressColumn("allowRate", &Profile::allowRate, &Profile::SetAllowRate),
        };
        // clang-format on
    }

    int32_t id = 0;  // record id; also names the file

    // The game service's user id.
    const std::string& UserId() const { return userId; }
    void SetUserId(std::string value) { SetProgress(userId, std::move(value)); }
    // Facebook user id; empty when not logged in.
    const std::string& FacebookId() const { return facebookId; }
    void SetFacebookId(std::string value) { SetProgress(facebookId, std::move(value)); }
    // Facebook display name; the user name sent to the service.
    const std::string& FacebookName() const { return facebookName; }
    void SetFacebookName(std::string value) { SetProgress(facebookName, std::move(value)); }
    // Address of the Facebook profile picture.
    const std::string& Avatar() const { return avatar; }
    void SetAvatar(std::string value) { SetProgress(avatar, std::move(value)); }
    // Save counter. Setting it saves, which raises it once more.
    int32_t Version() const { return version; }
    void SetVersion(int32_t value) { SetProgress(version, value); }
    // Coin balance (tokens in the hub). Announces CoinChanged after saving.
    int32_t Coin() const { return coin; }
    void SetCoin(int32_t value);
    // Dollar balance. Announces MoneyChanged after saving.
    float Dollar() const { return dollar; }
    void SetDollar(float value);
    // Rewarded ads watched in total; the row of the payout budget.
    int32_t AdsCount() const { return adsCount; }
    void SetAdsCount(int32_t value) { SetProgress(adsCount, value); }
    // Free spins of the spin-game wheel left in this period.
    int32_t SpinGameFreeCount() const { return spinGameFreeCount; }
    void SetSpinGameFreeCount(int32_t value) { SetProgress(spinGameFreeCount, value); }
    // Spins for watching an ad left in this period.
    int32_t SpinGameAdsCount() const { return spinGameAdsCount; }
    void SetSpinGameAdsCount(int32_t value) { SetProgress(spinGameAdsCount, value); }
    // The current lotto draw's six winning numbers; empty before the first draw.
    const std::vector<int32_t>& LottoNumber() const { return lottoNumber; }
    void SetLottoNumber(std::vector<int32_t> value) { SetProgress(lottoNumber, std::move(value)); }
    // Game-clock time of the current draw; 0 before the first.
    int32_t LottoTimestamp() const { return lottoTimestamp; }
    void SetLottoTimestamp(int32_t value) { SetProgress(lottoTimestamp, value); }
    // 0 = token jackpot, otherwise dollar jackpot.
    int32_t LottoRewardType() const { return lottoRewardType; }
    void SetLottoRewardType(int32_t value) { SetProgress(lottoRewardType, value); }
    // Jackpot size.
    int32_t LottoRewardCount() const { return lottoRewardCount; }
    void SetLottoRewardCount(int32_t value) { SetProgress(lottoRewardCount, value); }
    // The next stage at which a dollar reward may be paid.
    int32_t DollarFinishStage() const { return dollarFinishStage; }
    void SetDollarFinishStage(int32_t value) { SetProgress(dollarFinishStage, value); }
    // Current level, 0-based; also the row of the stage table.
    int32_t Stage() const { return stage; }
    void SetStage(int32_t value) { SetProgress(stage, value); }
    // Id of the chosen knife skin (a BallData id).
    const std::string& BallId() const { return ballId; }
    void SetBallId(std::string value) { SetProgress(ballId, std::move(value)); }
    // Kept and synchronised only; no game logic reads them.
    int32_t BootTimes() const { return bootTimes; }
    void SetBootTimes(int32_t value) { SetProgress(bootTimes, value); }
    int32_t AllowRate() const { return allowRate; }
    void SetAllowRate(int32_t value) { SetProgress(allowRate, value); }

private:
    friend class ProgressRecord<Profile>;
    void BeforeSave() { ++version; }

    std::string userId;
    std::string facebookId;
    std::string facebookName;
    std::string avatar;
    int32_t version = 0;
    int32_t coin = 0;
    float dollar = 0;
    int32_t adsCount = 0;
    int32_t spinGameFreeCount = 0;
    int32_t spinGameAdsCount = 0;
    std::vector<int32_t> lottoNumber;
    int32_t lottoTimestamp = 0;
    int32_t lottoRewardType = 0;
    int32_t lottoRewardCount = 0;
    int32_t dollarFinishStage = 0;
    int32_t stage = 0;
    std::string ballId;
    int32_t bootTimes = 0;
    int32_t allowRate = 0;
};

// The profile table, keyed by the int id; its part of the storage snapshot (element 6).
class ProfileManager : public ProgressRecordManager<Profile> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<Profile>;
extern template class RecordManager<Profile>;
extern template class ProgressRecordManager<Profile>;
