#pragma once
// GameData: the table store. Init reads the table file (resource "GameData/TableData/gamedata":
// Base64 of the AES-256-ECB/PKCS#7 cipher text, under the key of setting "tables.dataKey", of UTF-8
// text whose sections are separated by tab, back-quote, tab), builds one list in file order and one
// dictionary by id per table from sections 0 to 15, then loads or creates the progress file of every
// record that carries progress ("<persistent data>/json/<Class>_<id>").
//
// Lifetime: the store is empty until Init; after a successful Init the lists and dictionaries keep
// their size for the rest of the store's life and own every record; everyone else holds plain pointers.
// Progress values change in place through the records' setters, which write through to disk.
// A failed Init logs one error naming what is wrong and where, leaves the store empty and writes no
// record file. Init is called once, by the boot; a second call (tests) replaces every record.
//
// The storage snapshot (ReadStorageJson / WriteStorageJson) packs the progress of the ball, home-spin,
// leaderboard, lotto-ticket, raffle, scratch and profile tables, in this order, for the game service.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordIndex.h"
#include "engine/io/Result.h"

class BallData;
class ClaimTimerData;
class GlobalConstData;
class IapProduct;
class GlimDailyRewardData;
class GlimGlobalConfigData;
class GlimHomeSpinData;
class GlimLeaderboardData;
class GlimLottoData;
class GlimLottoNumberData;
class GlimRaffleData;
class GlimScratchData;
class GlimSpinGameData;
class Profile;
class ReleaseData;
class StageData;

namespace TorviGame {

class GameData {
public:
    template <class Record>
    using List = std::vector<std::unique_ptr<Record>>;
    template <class Record>
    using Dictionary = RecordIndex<std::string, Record>;

    // The running world's store: the object whose Init ran last in it, or an empty one the world
    // creates on first use and owns (throws without a runtime). A new runtime starts without one.
    static GameData* Instance();

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Makes this object the instance, creates the record folder and loads the table file from the
    // data folder. Fails, with the same error in the log, when the file is missing or does not load.
    Engine::Result<> Init();
    // The same from the table file's text (tests, tools, benchmarks). Record files that are missing
    // are written with one flush for all of them at the end.
    Engine::Result<> InitFromTableFile(std::string_view tableFileText);
    // Builds every table from the decrypted text of a table file without touching any file (record
    // progress stays as the table gives it). On failure every table is left empty.
    Engine::Result<> ReadTables(std::string_view plainText);
    bool IsLoaded() const { return loaded; }

    // The storage snapshot: ['<ball>','<home spin>','<leaderboard>','<lotto numbers>','<raffle>',
    // '<scratch>','<profile>'], each element the manager's SerializeObject() array (quoting in
    // StorageSnapshot.h).
    std::string ReadStorageJson() const;
    // Applies a snapshot: element i goes to the DeserializeObject of manager i, which sets the rows'
    // progress by position through the saving setters. Fails with an error, changing nothing, when
    // the text is not an array of at least seven strings; a part that does not read only leaves its
    // own table as it was (warning).
    Engine::Result<> WriteStorageJson(std::string_view json);

    // For the automation driver: one row of the table of record class `table` ("BallData",
    // "Profile", ...) as the compact JSON of its record file (every column under its field name,
    // progress values as they are now). By id, or by position; empty text when there is no such row.
    std::string RecordJson(std::string_view table, std::string_view id) const;
    std::string RowJson(std::string_view table, size_t position) const;
    // Row 0 of the profile table, as RecordJson gives it.
    std::string ProfileJson() const;

    List<BallData> ballDataList;
    Dictionary<BallData> ballDataDictionary;
    List<ClaimTimerData> claimTimerDataList;
    Dictionary<ClaimTimerData> claimTimerDataDictionary;
    List<GlobalConstData> globalConstDataList;
    Dictionary<GlobalConstData> globalConstDataDictionary;
    List<IapProduct> iapProductList;
    Dictionary<IapProduct> iapProductDictionary;
    List<GlimDailyRewardData> glimDailyRewardDataList;
    Dictionary<GlimDailyRewardData> glimDailyRewardDataDictionary;
    List<GlimGlobalConfigData> glimGlobalConfigDataList;
    Dictionary<GlimGlobalConfigData> glimGlobalConfigDataDictionary;
    List<GlimHomeSpinData> glimHomeSpinDataList;
    Dictionary<GlimHomeSpinData> glimHomeSpinDataDictionary;
    List<GlimLeaderboardData> glimLeaderboardDataList;
    Dictionary<GlimLeaderboardData> glimLeaderboardDataDictionary;
    List<GlimLottoData> glimLottoDataList;
    Dictionary<GlimLottoData> glimLottoDataDictionary;
    List<GlimLottoNumberData> glimLottoNumberDataList;
    Dictionary<GlimLottoNumberData> glimLottoNumberDataDictionary;
    List<GlimRaffleData> glimRaffleDataList;
    Dictionary<GlimRaffleData> glimRaffleDataDictionary;
    List<GlimScratchData> glimScratchDataList;
    Dictionary<GlimScratchData> glimScratchDataDictionary;
    List<GlimSpinGameData> glimSpinGameDataList;
    Dictionary<GlimSpinGameData> glimSpinGameDataDictionary;
    List<Profile> profileList;
    RecordIndex<int32_t, Profile> profileDictionary;  // the profile's id is a number
    List<ReleaseData> releaseDataList;
    Dictionary<ReleaseData> releaseDataDictionary;
    List<StageData> stageDataList;
    Dictionary<StageData> stageDataDictionary;

private:
    Engine::Result<> Failed(std::string why);
    void Clear();

    bool loaded = false;
};

}  // namespace TorviGame
