/*
 * Loads the game's tables into one store and gives access to their rows by table name, id or
 * position. A static array of TableBinding entries hides the record types behind plain function
 * pointers, so loading, clearing and lookup are loops over that array. Init finds the file and
 * passes its text to InitFromTableFile, which decodes it, builds the tables through ReadTables,
 * then loads the progress files. Each world has a current store, which Instance returns. Failures
 * while loading go through Failed, which logs and empties the store.
 */
#include "data/GameData.h"

#include <array>
#include <optional>

#include "data/BallData.h"
#include "data/ClaimTimerData.h"
#include "data/GlimDailyRewardData.h"
#include "data/GlimGlobalConfigData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimLottoData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/GlimSpinGameData.h"
#include "data/GlobalConstData.h"
#include "data/IapProduct.h"
#include "data/Profile.h"
#include "data/RecordSchema.h"
#include "data/ReleaseData.h"
#include "data/StageData.h"
#include "data/TableRecords.h"
#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/Files.h"
#include "engine/tables/TableFile.h"
#include "framework/StorageSnapshot.h"
#include "framework/Utility.h"

namespace TorviGame {
namespace {

const std::string kTableResource = "GameData/TableData/gamedata";
// Sizes the array in Tables and sets the least number of sections ReadTables accepts, so the
// record list and the bindings have to grow together.
constexpr size_t kSectionCount = TableRecords::size;
// Has to equal the number of entries in ReadStorageJson and of parts that WriteStorageJson hands
// out.
constexpr size_t kSnapshotElements = 7;

// The running world's store: the object whose Init ran last there, or one the world owns, made on
// first use. A new world starts with an empty store.
struct WorldStore : Engine::WorldSystem {
    // Not owned: it may point to `own` or to a GameData created elsewhere, whose destructor resets
    // it.
    GameData* current = nullptr;
    // Stays null as long as some other object has made itself current before the first Instance
    // call.
    std::unique_ptr<GameData> own;
};

// Makes `data` the running world's store; without a runtime (tools, benchmarks) there is none to set.
void MakeCurrent(GameData& data) {
    if (auto* world = Engine::World::Current()) world->Need<WorldStore>().current = &data;
}

// One table of the store, in the form the loader and the driver hooks need.
struct TableBinding {
    const std::string& (*name)();
    size_t section;
    Engine::Result<> (*generate)(GameData& data, std::string_view sectionText);
    // How many record files it wrote from the table (unflushed).
    Engine::Result<size_t> (*loadProgress)(GameData& data, const std::string& folder);
    // Gives empty text for a position past the end.
    std::string (*rowJson)(const GameData& data, size_t position);
    std::optional<size_t> (*find)(const GameData& data, std::string_view id);
    void (*clear)(GameData& data);
};

// The list and dictionary are member pointers passed as template arguments, so the lambdas capture
// nothing and convert to the plain function pointers of TableBinding. Profile's dictionary has a
// number as key, yet fits the same binding because its type is deduced.
template <class Record, auto list, auto dictionary>
TableBinding Bind() {
    TableBinding table;
    table.name = []() -> const std::string& { return RecordSchema<Record>::Of().ClassName(); };
    table.section = size_t(Record::kTable.section);
    table.generate = [](GameData& data, std::string_view text) {
        return RecordManager<Record>::GenerateData(text, data.*list, data.*dictionary);
    };
    table.loadProgress = [](GameData& data, const std::string& folder) -> Engine::Result<size_t> {
        size_t written = 0;
        // Decided at compile time: a record type without LoadProgress skips the loop and reports 0
        // files. For the others, only records whose values came from the table count, since those
        // are the ones that had a file written.
        if constexpr (requires(Record & record) { record.LoadProgress(folder); }) {
            for (const auto& record : data.*list)
                if (TRY(record->LoadProgress(folder)) == ProgressSource::Table) ++written;
        }
        return written;
    };
    table.rowJson = [](const GameData& data, size_t position) {
        const auto& rows = data.*list;
        return position < rows.size()
                   ? RecordSchema<Record>::Of().Text(RecordSchema<Record>::Of().FileJson(*rows[position]))
                   : std::string();
    };
    table.find = [](const GameData& data, std::string_view id) -> std::optional<size_t> {
        const auto& rows = data.*list;
        // Compares ids as text, which lets one signature serve both string and number ids. The
        // scan runs in file order, so the first of two equal ids wins.
        for (size_t i = 0; i < rows.size(); ++i)
            if (RecordId::Text(rows[i]->id) == id) return i;
        return std::nullopt;
    };
    // The dictionary is emptied before the list, because the list's unique_ptrs own the records
    // that the dictionary leads to.
    table.clear = [](GameData& data) {
        (data.*dictionary).clear();
        (data.*list).clear();
    };
    return table;
}

// The tables in the order of their sections in the table file.
const std::array<TableBinding, kSectionCount>& Tables() {
    using G = GameData;
    // Each binding finds its section by the record's declaration, so this list's order is free.
    static const std::array<TableBinding, kSectionCount> tables = {
        Bind<BallData, &G::ballDataList, &G::ballDataDictionary>(),
        Bind<ClaimTimerData, &G::claimTimerDataList, &G::claimTimerDataDictionary>(),
        Bind<GlobalConstData, &G::globalConstDataList, &G::globalConstDataDictionary>(),
        Bind<IapProduct, &G::iapProductList, &G::iapProductDictionary>(),
        Bind<GlimDailyRewardData, &G::glimDailyRewardDataList, &G::glimDailyRewardDataDictionary>(),
        Bind<GlimGlobalConfigData, &G::glimGlobalConfigDataList, &G::glimGlobalConfigDataDictionary>(),
        Bind<GlimHomeSpinData, &G::glimHomeSpinDataList, &G::glimHomeSpinDataDictionary>(),
        Bind<GlimLeaderboardData, &G::glimLeaderboardDataList, &G::glimLeaderboardDataDictionary>(),
        Bind<GlimLottoData, &G::glimLottoDataList, &G::glimLottoDataDictionary>(),
        Bind<GlimLottoNumberData, &G::glimLottoNumberDataList, &G::glimLottoNumberDataDictionary>(),
        Bind<GlimRaffleData, &G::glimRaffleDataList, &G::glimRaffleDataDictionary>(),
        Bind<GlimScratchData, &G::glimScratchDataList, &G::glimScratchDataDictionary>(),
        Bind<GlimSpinGameData, &G::glimSpinGameDataList, &G::glimSpinGameDataDictionary>(),
        Bind<Profile, &G::profileList, &G::profileDictionary>(),
        Bind<ReleaseData, &G::releaseDataList, &G::releaseDataDictionary>(),
        Bind<StageData, &G::stageDataList, &G::stageDataDictionary>(),
    };
    return tables;
}

// Matches the record's class name exactly and returns null for an unknown one, which RecordJson
// and RowJson turn into empty text.
const TableBinding* FindTable(std::string_view name) {
    for (const TableBinding& table : Tables())
        if (table.name() == name) return &table;
    return nullptr;
}

}  // namespace

// Creates the fallback store only when no object is current, and keeps it as current, so later
// calls return the same object until an Init elsewhere replaces it.
GameData* GameData::Instance() {
    WorldStore& store = Engine::World::Running().Need<WorldStore>();
    if (!store.current) {
        if (!store.own) store.own = std::make_unique<GameData>();
        store.current = store.own.get();
    }
    return store.current;
}

GameData::GameData() = default;

// Resets the pointer only if it still names this object; a store that became current later is left
// in place. The next Instance call then falls back to the world's own store.
GameData::~GameData() {
    if (auto* store = Engine::World::Find<WorldStore>(); store && store->current == this)
        store->current = nullptr;
}

// Becomes current before anything can fail, so after a failed Init, Instance returns this object
// with empty tables. The three suffixes let the resource be found with no extension, as .txt or as
// .bytes.
Engine::Result<> GameData::Init() {
    MakeCurrent(*this);
    Clear();
    const std::string file = Engine::Resources::FindFile(kTableResource, {"", ".txt", ".bytes"});
    if (file.empty())
        return Failed("table file " + kTableResource + " not found in the data folder " +
                      Engine::App::DataPath() + "; the build writes it with torvi-tables");
    Engine::Result<std::string> text = Engine::Files::ReadText(file);
    if (!text) return Failed("table file " + file + " cannot be read: " + text.error);
    return InitFromTableFile(*text);
}

// Repeats MakeCurrent and Clear because it can be called without Init. The order matters: folder,
// key and decoding come first, then all tables, and progress last, since LoadProgress works on
// records that ReadTables has built.
Engine::Result<> GameData::InitFromTableFile(std::string_view tableFileText) {
    MakeCurrent(*this);
    Clear();
    const std::string folder = Engine::Files::Join(Engine::App::PersistentDataPath(), "json");
    if (Engine::Result<> created = Engine::Files::CreateDirectories(folder); !created)
        return Failed("the record folder cannot be created: " + created.error);

    std::string key;
    // DataKey reports a missing setting by throwing; the catch turns that into the logged Result
    // that the other failures use.
    try {
        key = Utility::DataKey();
    } catch (const Engine::SettingError& error) {
        return Failed(std::string("table file cannot be decrypted without its key: ") + error.what());
    }
    Engine::Result<std::string> plain = Engine::TableFile::Decode(key, tableFileText);
    if (!plain)
        return Failed("table file " + kTableResource + " " + plain.error + " (key: setting tables.dataKey)");
    // Every table reads before any record file is touched, so a bad table changes nothing on disk.
    if (Engine::Result<> read = ReadTables(*plain); !read) return Failed(read.error);

    // Adds up the files written across all tables; when every record already had its file, the sum
    // is 0 and the flush is skipped.
    size_t written = 0;
    for (const TableBinding& table : Tables()) {
        Engine::Result<size_t> loaded = table.loadProgress(*this, folder);
        if (!loaded) return Failed("record file of " + table.name() + ": " + loaded.error);
        written += *loaded;
    }
    // One flush for every file written, instead of one per file (a first start writes them all).
    if (written > 0)
        if (Engine::Result<> synced = Engine::Files::SyncFolder(folder); !synced)
            return Failed("record files cannot be written: " + synced.error);
    // This is the member; the Result of the same name above ended with its loop. It is set last,
    // so IsLoaded is true only after the progress files are in as well.
    loaded = true;
    return Engine::Ok();
}

// Leaves `loaded` false even on success, so IsLoaded does not tell whether this call alone has
// filled the tables. The sections are views into plainText, which therefore has to stay alive
// until the tables are built.
Engine::Result<> GameData::ReadTables(std::string_view plainText) {
    Clear();
    const std::vector<std::string_view> sections = Engine::TableFile::SplitSections(plainText);
    // Additional sections are accepted and ignored: with 16 bindings, 15 sections fail and 17
    // pass. The check also keeps the index into `sections` below within range.
    if (sections.size() < kSectionCount)
        return Engine::Fail("table file " + kTableResource + " holds " + std::to_string(sections.size()) +
                            " sections; the game needs " + std::to_string(kSectionCount));
    for (const TableBinding& table : Tables()) {
        if (Engine::Result<> built = table.generate(*this, sections[table.section]); !built) {
            // Tables built before the failing one are already filled, so all of them are emptied.
            Clear();
            return Engine::Fail("table file " + kTableResource + ", section " +
                                std::to_string(table.section) + " (" + table.name() + "), " + built.error);
        }
    }
    return Engine::Ok();
}

// The order of these entries is the format: WriteStorageJson hands the parts back by index. The
// ball entry is read through Instance(), so this is meant to be called on the current store.
std::string GameData::ReadStorageJson() const {
    return StorageSnapshot::Write({
        BallDataManager::SerializeObject(),
        GlimHomeSpinDataManager::SerializeObject(),
        GlimLeaderboardDataManager::SerializeObject(),
        GlimLottoNumberDataManager::SerializeObject(),
        GlimRaffleDataManager::SerializeObject(),
        GlimScratchDataManager::SerializeObject(),
        ProfileManager::SerializeObject(),
    });
}

Engine::Result<> GameData::WriteStorageJson(std::string_view json) {
    std::vector<std::string> parts;
    Engine::Result<> read = StorageSnapshot::Read(json, parts);
    // Checked before the first part is applied, so a snapshot that is too short changes nothing.
    // Six parts fail; an eighth would be ignored.
    if (read && parts.size() < kSnapshotElements)
        read = Engine::Result<>::Fail("storage snapshot: " + std::to_string(parts.size()) + " parts, " +
                                      std::to_string(kSnapshotElements) + " expected");
    // Logs here instead of calling Failed, which would empty the loaded tables because of a bad
    // snapshot.
    if (!read) {
        Engine::Log::Error(read.error + "; nothing was restored");
        return read;
    }
    BallDataManager::DeserializeObject(parts[0]);
    GlimHomeSpinDataManager::DeserializeObject(parts[1]);
    GlimLeaderboardDataManager::DeserializeObject(parts[2]);
    GlimLottoNumberDataManager::DeserializeObject(parts[3]);
    GlimRaffleDataManager::DeserializeObject(parts[4]);
    GlimScratchDataManager::DeserializeObject(parts[5]);
    ProfileManager::DeserializeObject(parts[6]);
    return Engine::Result<>::Ok();
}

// Finds the row's position by id, then uses the same rowJson as RowJson, so both give the same
// text for the same row.
std::string GameData::RecordJson(std::string_view table, std::string_view id) const {
    const TableBinding* binding = FindTable(table);
    if (!binding) return {};
    std::optional<size_t> position = binding->find(*this, id);
    return position ? binding->rowJson(*this, *position) : std::string();
}

std::string GameData::RowJson(std::string_view table, size_t position) const {
    const TableBinding* binding = FindTable(table);
    return binding ? binding->rowJson(*this, position) : std::string();
}

// Takes the name from the schema, the source FindTable compares with, so the two cannot differ. An
// empty store gives empty text.
std::string GameData::ProfileJson() const {
    return RowJson(RecordSchema<Profile>::Of().ClassName(), 0);
}

// The text is logged before it is moved into the result. Clearing here means that no caller sees a
// partly loaded store.
Engine::Result<> GameData::Failed(std::string why) {
    Engine::Log::Error(why);
    Clear();
    return Engine::Fail(std::move(why));
}

// Destroys every record, so plain pointers taken from the lists or dictionaries must not be used
// afterwards. Resetting `loaded` here keeps it from staying true over empty tables.
void GameData::Clear() {
    for (const TableBinding& table : Tables()) table.clear(*this);
    loaded = false;
}

}  // namespace TorviGame
