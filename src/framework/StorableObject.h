#pragma once
// StorableObject: base for objects that are not table rows but keep their state in one JSON file of
// the record folder, "<persistent data>/json/StorableObject_<jsonName>". A subclass decides the text:
// its Save() builds it and calls SaveToPersistent, its Read() takes ReadFromPersistent apart. Both do
// nothing by default. The file is replaced atomically, so it always holds the old or the new text.
#include <cstdint>
#include <string>

#include "engine/io/Result.h"

namespace TorviGame {

class StorableObject {
public:
    virtual ~StorableObject() = default;

    // Points the object at its file and loads it: Read() when the file exists; Save() when it does
    // not or Read() fails, so a missing or damaged file is rewritten from the current values.
    // Creates the record folder when needed. Fails only when that folder or the file cannot be written.
    Engine::Result<> Init(const std::string& jsonName);

    // Writes the object's state; the default writes nothing.
    virtual Engine::Result<> Save() { return Engine::Result<>::Ok(); }
    // Reads the object's state back from the file; fails when the text is not the subclass's form.
    virtual Engine::Result<> Read() { return Engine::Result<>::Ok(); }

    const std::string& JsonFilePath() const { return jsonFilePath; }

    int32_t version = 0;

protected:
    Engine::Result<> SaveToPersistent(const std::string& text) const;
    Engine::Result<> ReadFromPersistent(std::string& text) const;

private:
    std::string jsonFilePath;
};

}  // namespace TorviGame
