// The driver's game commands: the profile and rows of the tables with their progress.
#include "app/Driver.h"
#include "data/GameData.h"
#include "framework/TorviGameFramework.h"

using Json = Driver::Json;

using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {
// Answers questions about the boot and about table rows, which the game data hands over as JSON
// text. The profile and record handlers go through LoadedData first, so they fail clearly until
// the tables are loaded, and then through ParseRecord, which takes empty text as "no such row" and
// parses without exceptions, turning unreadable text into a failure too.
Result<Json> ParseRecord(const std::string& text, const std::string& what) {
    if (text.empty()) return Fail("no " + what);
    Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded()) return Fail(what + " does not read as JSON");
    return record;
}

Result<TorviGame::GameData*> LoadedData() {
    TorviGame::GameData* data = TorviGame::GameData::Instance();
    if (!data->IsLoaded()) return Fail("the tables are not loaded (the boot has not run or failed)");
    return data;
}
}  // namespace

void AddRecordCommands(Driver& driver) {
    // Does not need the tables, so it can be polled while the boot is still under way.
    driver.Add("boot", [](const Json&, Json& reply) -> Result<> {
        auto* host = TorviGame::TorviGameFramework::Instance();
        reply["finished"] = host->BootFinished();
        reply["bootUpTimes"] = host->BootUpTimes();
        reply["allowRateUsPopup"] = host->AllowRateUsPopup();
        return Ok();
    });
    driver.Add("profile", [](const Json&, Json& reply) -> Result<> {
        TorviGame::GameData* data = TRY(LoadedData());
        reply["profile"] = TRY(ParseRecord(data->ProfileJson(), "profile row"));
        return Ok();
    });
    driver.Add("record", [](const Json& request, Json& reply) -> Result<> {
        std::string table = TRY(Driver::RequireString(request, "table"));
        TorviGame::GameData* data = TRY(LoadedData());
        std::string text;
        // An id takes precedence; index is not even read when both are sent.
        if (request.contains("id")) {
            const Json& id = request["id"];
            // Numbers and strings reach the same row: 7 is dumped as "7", just like the string
            // "7". Dumping a string would add quotes, so it is taken as it is.
            text = data->RecordJson(table, id.is_string() ? id.get<std::string>() : id.dump());
        } else {
            int64_t index = TRY(Driver::RequireInt(request, "index"));
            // Checked before the cast, which would turn -1 into the largest size_t.
            if (index < 0) return Fail("\"index\" must not be negative");
            text = data->RowJson(table, static_cast<size_t>(index));
        }
        reply["record"] = TRY(ParseRecord(text, "row of \"" + table + "\" with that id or index"));
        return Ok();
    });
}
