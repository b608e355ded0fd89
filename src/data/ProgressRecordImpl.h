#pragma once
// The member definitions of ProgressRecord. Included by the .cpp of each record with progress, which
// instantiates them once: template class ProgressRecord<BallData>;
#include "data/ProgressRecord.h"
#include "data/RecordSchema.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace RecordFiles {
// Moves a record file that does not read aside as "<file>.damaged-<unix time>" (with "-2", "-3", ...
// when that name is taken) and gives the name it now has.
Engine::Result<std::string> MoveAside(const std::string& file);
}  // namespace RecordFiles

template <class Derived>
std::string ProgressRecord<Derived>::NextFileText() {
    Derived& self = static_cast<Derived&>(*this);
    self.BeforeSave();
    return RecordSchema<Derived>::Of().Text(RecordSchema<Derived>::Of().FileJson(self));
}

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::Save() {
    if (jsonFilePath.empty())
        return Engine::Fail(RecordSchema<Derived>::Of().ClassName() + " " +
                            RecordId::Text(static_cast<Derived&>(*this).id) +
                            " has no record file yet (GameData::Init gives it one)");
    return Engine::Files::WriteAtomically(jsonFilePath, NextFileText());
}

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::Read() {
    return ReadJson(TRY(Engine::Files::ReadText(jsonFilePath)));
}

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::ReadJson(std::string_view text) {
    // Read into a scratch record first, so a file that fails halfway changes nothing.
    Derived scratch;
    TRY(RecordSchema<Derived>::Of().ReadProgressText(scratch, text));
    RecordSchema<Derived>::Of().CopyProgress(static_cast<Derived&>(*this), scratch);
    return Engine::Ok();
}

template <class Derived>
Engine::Result<ProgressSource> ProgressRecord<Derived>::LoadProgress(const std::string& folder) {
    const Derived& self = static_cast<const Derived&>(*this);
    jsonFilePath =
        Engine::Files::Join(folder, RecordSchema<Derived>::Of().ClassName() + "_" + RecordId::Text(self.id));
    // Reading first spares a look-up per file on the usual start, where every file is there.
    Engine::Result<> read = Read();
    if (read) return ProgressSource::File;
    if (Engine::Files::Exists(jsonFilePath)) {
        Engine::Result<std::string> aside = RecordFiles::MoveAside(jsonFilePath);
        if (!aside)
            return Engine::Fail("record file " + jsonFilePath + " does not read (" + read.error +
                                ") and cannot be kept aside: " + aside.error);
        Engine::Log::Warning("record file " + jsonFilePath + " does not read (" + read.error + "); kept as " +
                             *aside + " and rewritten with the table's values");
    }
    TRY(Engine::Files::WriteAtomically(jsonFilePath, NextFileText(), Engine::Files::Sync::Later));
    return ProgressSource::Table;
}

template <class Derived>
void ProgressRecord<Derived>::SaveOrLog() {
    if (Engine::Result<> saved = Save(); !saved)
        Engine::Log::Error("cannot save " + RecordSchema<Derived>::Of().ClassName() + " " +
                           RecordId::Text(static_cast<Derived&>(*this).id) + ": " + saved.error);
}
