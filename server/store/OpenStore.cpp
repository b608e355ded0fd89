/*
 * Picks the database by the prefix of the address and hands SqlStore a function that opens one
 * connection to it.
 */
#include "store/OpenStore.h"

#include "store/PostgresConnection.h"
#include "store/SqlStore.h"
#include "store/SqliteConnection.h"

namespace Corvane {

Engine::Result<std::unique_ptr<Store>> OpenStore(const std::string& address, size_t connections) {
    const std::string sqlite = "sqlite:";
    if (address.rfind(sqlite, 0) == 0) {
        // "sqlite:game.db" gives the path "game.db".
        std::string path = address.substr(sqlite.size());
        if (path.empty()) return Engine::Fail("--db sqlite: needs a file path");
        return SqlStore::Open([path] { return SqliteConnection::Open(path); }, connections);
    }
    // The URL is passed on whole, since libpq reads the scheme itself. The lambda holds its own
    // copy and doesn't depend on the caller's string.
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return SqlStore::Open([address] { return PostgresConnection::Open(address); }, connections);
    return Engine::Fail("--db must be sqlite:PATH or postgresql://...");
}

}  // namespace Corvane
