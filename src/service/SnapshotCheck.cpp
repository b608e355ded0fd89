/*
 * Proves that a storage snapshot can be read without touching the live records. ReadsWhole splits
 * the text into parts and gives each one to PartReads with the record type of its position;
 * PartReads parses the part and reads its elements into throwaway records. The first failure ends
 * the check, and its message names the part when PartReads found it.
 */
#include "service/SnapshotCheck.h"

#include <memory>
#include <string>
#include <vector>

#include "data/BallData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/Profile.h"
#include "data/RecordSchema.h"
#include "engine/io/JsonText.h"
#include "framework/StorageSnapshot.h"

namespace SnapshotCheck {
namespace {

constexpr size_t kParts = 7;

// The records of one part, read into scratch copies that are thrown away; the same reading the
// snapshot's appliers do.
template <class Record>
Engine::Result<> PartReads(std::string_view part) {
    const std::string& name = RecordSchema<Record>::Of().ClassName();
    Engine::Result<nlohmann::ordered_json> array = Engine::ParseJson(part);
    if (!array) return Engine::Fail("the " + name + " part is not JSON: " + array.error);
    // A null part counts as a table with no records, just as an empty array does, and passes.
    if (array->is_null()) return Engine::Ok();
    if (!array->is_array()) return Engine::Fail("the " + name + " part is not an array");
    for (const auto& element : *array) {
        if (!element.is_object()) return Engine::Fail("an element of the " + name + " part is not an object");
        // Each element gets a new record, so values read from one can't hide a gap in the next.
        auto scratch = std::make_unique<Record>();
        Engine::Result<> read =
            RecordSchema<Record>::Of().ReadProgress(*scratch, element, ProgressKeys::PropertyNames);
        if (!read) return Engine::Fail("the " + name + " part does not read: " + read.error);
    }
    return Engine::Ok();
}

}  // namespace

Engine::Result<> ReadsWhole(std::string_view snapshot) {
    std::vector<std::string> parts;
    TRY(TorviGame::StorageSnapshot::Read(snapshot, parts));
    // Guards the fixed indexes below: six parts fail here, while an eighth part would be ignored.
    if (parts.size() < kParts)
        return Engine::Fail("the snapshot has " + std::to_string(parts.size()) + " parts, " +
                            std::to_string(kParts) + " expected");
    // The position alone decides the record type, so this order must match the order in which the
    // snapshot is written.
    TRY(PartReads<BallData>(parts[0]));
    TRY(PartReads<GlimHomeSpinData>(parts[1]));
    TRY(PartReads<GlimLeaderboardData>(parts[2]));
    TRY(PartReads<GlimLottoNumberData>(parts[3]));
    TRY(PartReads<GlimRaffleData>(parts[4]));
    TRY(PartReads<GlimScratchData>(parts[5]));
    TRY(PartReads<Profile>(parts[6]));
    return Engine::Ok();
}

}  // namespace SnapshotCheck
