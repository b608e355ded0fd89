#pragma once
// The member definitions of ProgressRecord. Included by the .cpp of each record with progress, which
// instantiates them once: template class ProgressRecord<BallData>;
#include "data/ProgressRecord.h"
#include "data/RecordSchema.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::Save() {
    Derived& self = static_cast<Derived&>(*this);
    if (jsonFilePath.empty())
        return Engine::Result<>::Fail(Derived::Schema().ClassName() + " " + TableCells::IdText(self.id) +
                                    " has no record file yet (GameData::Init gives it one)");
    self.BeforeSave();
    return Engine::Files::WriteAtomically(jsonFilePath,
                                          Derived::Schema().Text(Derived::Schema().FileJson(self)));
}

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::Read() {
    std::string text;
    if (Engine::Result<> read = Engine::Files::ReadText(jsonFilePath, text); !read) return read;
    // Read into a scratch record first, so a file that fails halfway changes nothing.
    Derived scratch;
    try {
        auto object = nlohmann::ordered_json::parse(text);
        if (!object.is_object()) return Engine::Result<>::Fail("not a JSON object");
        Derived::Schema().ReadProgress(scratch, object, ProgressKeys::FieldNames);
    } catch (const nlohmann::ordered_json::exception& error) {
        return Engine::Result<>::Fail(error.what());
    } catch (const TorviGame::JsonError& error) {
        return Engine::Result<>::Fail(error.what());
    }
    Derived::Schema().CopyProgress(static_cast<Derived&>(*this), scratch);
    return Engine::Result<>::Ok();
}

template <class Derived>
Engine::Result<> ProgressRecord<Derived>::LoadProgress(const std::string& folder) {
    const Derived& self = static_cast<const Derived&>(*this);
    jsonFilePath =
        Engine::Files::Join(folder, Derived::Schema().ClassName() + "_" + TableCells::IdText(self.id));
    if (!Engine::Files::Exists(jsonFilePath)) return Save();
    Engine::Result<> read = Read();
    if (read) return read;
    Engine::Log::Warning("record file " + jsonFilePath + " does not read (" + read.error +
                         "); it is rewritten with the table's values");
    return Save();
}

template <class Derived>
void ProgressRecord<Derived>::SaveOrLog() {
    if (Engine::Result<> saved = Save(); !saved)
        Engine::Log::Error("cannot save " + Derived::Schema().ClassName() + " " +
                           TableCells::IdText(static_cast<Derived&>(*this).id) + ": " + saved.error);
}
