/*
 * Ties an object to its file and moves its text in and out; Init comes first, as both text
 * functions fail while the path is empty.
 */
#include "framework/StorableObject.h"

#include "engine/core/App.h"
#include "engine/io/Files.h"

namespace TorviGame {

Engine::Result<> StorableObject::Init(const std::string& jsonName) {
    const std::string folder = Engine::Files::Join(Engine::App::PersistentDataPath(), "json");
    if (Engine::Result<> created = Engine::Files::CreateDirectories(folder); !created) return created;
    // Set before Read and Save run, because a subclass's versions need the path.
    jsonFilePath = Engine::Files::Join(folder, "StorableObject_" + jsonName);
    // Without a file Read is not called; the result of Save then becomes that of Init.
    if (Engine::Files::Exists(jsonFilePath) && Read()) return Engine::Result<>::Ok();
    return Save();
}

Engine::Result<> StorableObject::SaveToPersistent(const std::string& text) const {
    if (jsonFilePath.empty()) return Engine::Result<>::Fail("StorableObject saved before Init gave it a file");
    return Engine::Files::WriteAtomically(jsonFilePath, text);
}

Engine::Result<> StorableObject::ReadFromPersistent(std::string& text) const {
    if (jsonFilePath.empty()) return Engine::Result<>::Fail("StorableObject read before Init gave it a file");
    return Engine::Files::ReadText(jsonFilePath, text);
}

}  // namespace TorviGame
