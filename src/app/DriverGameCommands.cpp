// The driver's game commands: the profile and rows of the tables with their progress.
#include "app/Driver.h"
#include "data/GameData.h"
#include "framework/TorviGameFramework.h"

using Json = Driver::Json;

namespace {
// Empty text is tested before parsing because the store answers a missing row with an empty
// string, which must read as "no ..." and not as bad JSON. The parser is told not to throw, so
// malformed text comes back as a discarded value and leaves here as a DriverError.
Json ParseRecord(const std::string& text, const std::string& what) {
    if (text.empty()) throw DriverError("no " + what);
    Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded()) throw DriverError(what + " does not read as JSON");
    return record;
}

// The store reports itself loaded at the very end of a successful load, so a half-finished or
// failed boot stops here. "boot" does not use this check and can answer before the tables exist.
TorviGame::GameData& LoadedData() {
    TorviGame::GameData* data = TorviGame::GameData::Instance();
    if (!data->IsLoaded()) throw DriverError("the tables are not loaded (the boot has not run or failed)");
    return *data;
}
}  // namespace

void AddRecordCommands(Driver& driver) {
    driver.Add("boot", [](const Json&, Json& reply) {
        auto* host = TorviGame::TorviGameFramework::Instance();
        reply["finished"] = host->BootFinished();
        reply["bootUpTimes"] = host->BootUpTimes();
        reply["allowRateUsPopup"] = host->AllowRateUsPopup();
    });
    driver.Add("profile", [](const Json&, Json& reply) {
        reply["profile"] = ParseRecord(LoadedData().ProfileJson(), "profile row");
    });
    driver.Add("record", [](const Json& request, Json& reply) {
        std::string table = Driver::RequireString(request, "table");
        TorviGame::GameData& data = LoadedData();
        std::string text;
        // When a request carries both keys, "id" wins and "index" is not read.
        if (request.contains("id")) {
            const Json& id = request["id"];
            // A string id is taken without its quotes and any other value by its JSON text, so 7
            // and "7" look up the same row.
            text = data.RecordJson(table, id.is_string() ? id.get<std::string>() : id.dump());
        } else {
            int64_t index = Driver::RequireInt(request, "index");
            // Without this check -1 would turn into the largest size_t in the cast below and be
            // reported as a missing row.
            if (index < 0) throw DriverError("\"index\" must not be negative");
            text = data.RowJson(table, static_cast<size_t>(index));
        }
        reply["record"] = ParseRecord(text, "row of \"" + table + "\" with that id or index");
    });
}
