/*
 * Stores integers and strings by key in a single SQLite table. Open and OpenCopy build a fresh
 * Impl, let Connect take it through its checks and preparation, and install it only when all of
 * that succeeds, so a store is either fully usable or closed. Reads go through Lookup and give the
 * caller's fallback when there is nothing suitable; changes by key go through Change and return an
 * error. The prepared statements are shared by all calls, and StatementUse resets each one after
 * use. Open alone replaces a damaged file, after moving it aside.
 */
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

// How long a statement waits for another connection's lock before giving up, in milliseconds.
constexpr int kBusyTimeoutMs = 100;

// The value column has no declared type, so SQLite converts nothing: the number 5 stays an integer
// and the text "5" stays text. GetInt, GetString and TypeOf depend on that.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The columns and primary-key flags the statements below rely on; empty before the table exists.
constexpr const char* kLayoutQuery =
    "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')";
// The number after each name is the column's place in the primary key: 1 for key, 0 for value,
// which is not part of it. Any change to the columns in kCreateTable has to be matched here, or
// existing stores count as damaged.
constexpr const char* kExpectedLayout = "key:1,value:0";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The v2 close accepts a connection that still has statements and puts off the real close until
// the last one is finalised.
struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Resets a cached statement when the call that used it ends, so no lock outlives the call.
class StatementUse {
public:
    // Borrows the statement; the Impl's Statement member owns it and must outlive this object.
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The reset ends the statement's run, and with it the lock. It does not clear bound values, so
    // that is done separately to keep one call's key or value from reaching the next.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// SQLite reads a null pointer as SQL NULL, so an empty view must still point at text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The length is passed because a view need not end in a zero byte. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the caller's text may go away after the call.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The difference between the last two decides the file's fate: Open moves a Damaged file aside and
// starts anew, while Failed leaves it where it is and reports the error.
enum class Health { Ready, Damaged, Failed };

// The outcome of one step in opening. The default value means success, so steps return {} when all
// went well; `why` is filled only otherwise.
struct Attempt {
    Health health = Health::Ready;
    std::string why;
};

// Only these codes say the file's content is bad; locks, full disks and I/O errors leave it alone.
bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: 267 & 0xff is 11, which is
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt Problem(sqlite3* db, int code) {
    // SQLite gives no connection at all when it cannot allocate one; the text then comes from the
    // code alone.
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {IsDamage(code) ? Health::Damaged : Health::Failed, why};
}

// A free name "<file>.corrupt-<unix seconds>", counted on when that second already has one.
std::string AsideName(const std::string& file) {
    const std::string base = file + ".corrupt-" + std::to_string(Clock::NowSeconds());
    std::string name = base;
    // The "-wal" name is tested too, because a move that failed half way can leave only the
    // companion under a name. The second file of one second gets "-2", the third "-3".
    for (int n = 2; Files::Exists(name) || Files::Exists(name + "-wal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The URI that reads `file` as it is, without locks or journals, which a read-only folder cannot hold.
std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    for (char c : file) {
        // These three have a meaning in a URI: '#' (0x23) becomes "%23". Left alone, a '?' or '#'
        // in a folder name would cut the path short.
        if (c == '%' || c == '?' || c == '#') {
            static const char digits[] = "0123456789abcdef";
            uri += '%';
            uri += digits[(unsigned char)c >> 4];
            uri += digits[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Companions go first: should the main file then refuse to move, it stays in place to be retried.
Result<> MoveAside(const std::string& file, const std::string& aside) {
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = file + suffix;
        // The companions exist only in some states of the database, so a missing one is no
        // failure.
        if (!Files::Exists(from)) continue;
        std::error_code ec;
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) return Result<>::Fail("cannot move \"" + from + "\" aside: " + ec.message());
    }
    return Result<>::Ok();
}

}  // namespace

// One open database with its statements. Its existence is what "open" means for the store, so the
// methods here may assume a connection once Connect has succeeded.
struct PreferenceStore::Impl {
    // Declared first so that it closes after the statements are finalised.
    Connection db;
    Statement select, upsert, remove, removeAll, count;
    // kInMemory for a store made by OpenCopy, not the file it was read from.
    std::string path;
    // Stays empty unless this Open replaced a damaged file.
    std::string movedAside;

    // Opens `file`; with `copyFrom`, `file` is kInMemory and first receives that database's content.
    Attempt Connect(const std::string& file, sqlite3* copyFrom = nullptr);
    Attempt CopyFrom(sqlite3* source);
    void Disconnect();
    Attempt Exec(const char* sql);
    Attempt QueryText(const char* sql, std::string& out);
    Attempt Prepare(const char* sql, Statement& out);
    Attempt UseWriteAheadLog();
    Attempt CheckIntegrity();
    Attempt CheckLayout();
    Attempt CreateTable();
    Attempt PrepareStatements();

    // Runs the lookup of `key` and hands the row to `read`; false when the key is missing.
    template <class Read>
    bool Lookup(std::string_view key, Read&& read) const;
    // Runs a change of `key` with the extra bindings `bind` adds.
    template <class Bind>
    Result<> Change(sqlite3_stmt* statement, std::string_view key, const char* what, Bind&& bind);
    std::string FailureText(const char* what, std::string_view key) const;
    void LogFailure(const char* what, std::string_view key) const;
};

Attempt PreferenceStore::Impl::Connect(const std::string& file, sqlite3* copyFrom) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is looked at: SQLite usually hands out a connection even when
    // opening fails, and that one has to be closed too.
    db.reset(raw);
    if (rc != SQLITE_OK) return Problem(raw, rc);
    // SQLite quietly falls back to reading a file it may not write; every set would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) return {Health::Failed, "the file is read-only"};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The copy comes before the checks, so copied content is tested just as a file's would be.
    if (copyFrom)
        if (Attempt copied = CopyFrom(copyFrom); copied.health != Health::Ready) return copied;
    // The checks only read, so a file found damaged is moved aside exactly as it was found.
    for (auto step : {&Impl::CheckIntegrity, &Impl::CheckLayout, &Impl::UseWriteAheadLog, &Impl::CreateTable,
                      &Impl::PrepareStatements}) {
        // Stops at the first step that is not Ready. The table has to be created before the
        // statements are prepared, because SQLite looks up table names while preparing.
        Attempt attempt = (this->*step)();
        if (attempt.health != Health::Ready) return attempt;
    }
    return {};
}

Attempt PreferenceStore::Impl::CopyFrom(sqlite3* source) {
    sqlite3_backup* backup = sqlite3_backup_init(db.get(), "main", source, "main");
    // A failed start leaves its error on the destination connection, which is why db is asked
    // here.
    if (!backup) return Problem(db.get(), sqlite3_errcode(db.get()));
    // -1 copies all pages in one step, so SQLITE_DONE is the only result that means a complete
    // copy.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? Attempt{} : Problem(source, rc);
}

// The statements go first: one left alive would keep the connection, and so the file, open while
// Open renames it.
void PreferenceStore::Impl::Disconnect() {
    select.reset();
    upsert.reset();
    remove.reset();
    removeAll.reset();
    count.reset();
    db.reset();
}

Attempt PreferenceStore::Impl::Exec(const char* sql) {
    int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Attempt{} : Problem(db.get(), rc);
}

// The persistent flag tells SQLite that the statement will be kept and reused. On failure `out`
// ends up null, and any statement it held before is finalised.
Attempt PreferenceStore::Impl::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? Attempt{} : Problem(db.get(), rc);
}

// Gives the first column of the first row as text. No row and SQL NULL both give an empty string,
// which is how kLayoutQuery reports a missing table.
Attempt PreferenceStore::Impl::QueryText(const char* sql, std::string& out) {
    Statement statement;
    if (Attempt prepared = Prepare(sql, statement); prepared.health != Health::Ready) return prepared;
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Problem(db.get(), rc);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
    // Copied here because the text belongs to the statement, which is finalised on return.
    out = text ? reinterpret_cast<const char*>(text) : "";
    return {};
}

Attempt PreferenceStore::Impl::UseWriteAheadLog() {
    std::string mode;
    if (Attempt attempt = QueryText("PRAGMA journal_mode=WAL", mode); attempt.health != Health::Ready)
        return attempt;
    // Memory stores and file systems without shared memory keep another journal; full sync still
    // makes each commit durable there.
    if (mode != "wal" && path != kInMemory)
        Log::Warning("Preference store \"" + path + "\" runs without a write-ahead log (journal mode " +
                     mode + ")");
    return Exec("PRAGMA synchronous=FULL");
}

// Damage can show in two ways: as an error code when SQLite cannot read the file at all, or as a
// verdict other than "ok". Only the first line of the verdict is kept for the message.
Attempt PreferenceStore::Impl::CheckIntegrity() {
    std::string verdict;
    if (Attempt attempt = QueryText("PRAGMA quick_check", verdict); attempt.health != Health::Ready)
        return attempt;
    if (verdict != "ok") return {Health::Damaged, "integrity check: " + verdict};
    return {};
}

// An empty layout means the table does not exist yet, as in a new file, and passes; CreateTable
// then makes it.
Attempt PreferenceStore::Impl::CheckLayout() {
    std::string layout;
    if (Attempt attempt = QueryText(kLayoutQuery, layout); attempt.health != Health::Ready) return attempt;
    // Some other program's table under our name: our statements would fail on every call.
    if (!layout.empty() && layout != kExpectedLayout)
        return {Health::Damaged, "unexpected table layout (" + layout + ")"};
    return {};
}

Attempt PreferenceStore::Impl::CreateTable() {
    return Exec(kCreateTable);
}

// All statements that take a key use ?1 for it, as Lookup and Change bind it there; ?2 is left to
// the `bind` callback. A statement added here also needs a reset in Disconnect.
Attempt PreferenceStore::Impl::PrepareStatements() {
    const std::pair<const char*, Statement*> statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &select},
        {"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert},
        {"DELETE FROM prefs WHERE key = ?1", &remove},
        {"DELETE FROM prefs", &removeAll},
        {"SELECT count(*) FROM prefs", &count},
    };
    for (const auto& [sql, statement] : statements)
        if (Attempt attempt = Prepare(sql, *statement); attempt.health != Health::Ready) return attempt;
    return {};
}

template <class Read>
bool PreferenceStore::Impl::Lookup(std::string_view key, Read&& read) const {
    StatementUse use(select.get());
    BindText(use.get(), 1, key);
    // The key is unique, so one step finds its row or ends with SQLITE_DONE.
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        // The row is valid only during this call, since `use` resets the statement on return;
        // `read` must copy what it wants to keep.
        read(use.get());
        return true;
    }
    // A missing key is normal and stays silent. A real error is logged, but the caller gets the
    // same false.
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return false;
}

template <class Bind>
Result<> PreferenceStore::Impl::Change(sqlite3_stmt* statement, std::string_view key, const char* what,
                                       Bind&& bind) {
    StatementUse use(statement);
    BindText(use.get(), 1, key);
    bind(use.get());
    // SQLITE_DONE says that the statement ran, not that a row changed, so deleting an absent key
    // succeeds too.
    if (sqlite3_step(use.get()) != SQLITE_DONE) return Fail(FailureText(what, key));
    return Ok();
}

// SQLite's message describes the latest call on the connection, so this has to run straight after
// the failure, before any other call on db.
std::string PreferenceStore::Impl::FailureText(const char* what, std::string_view key) const {
    return "preference store \"" + path + "\": cannot " + what + " \"" + std::string(key) +
           "\": " + sqlite3_errmsg(db.get());
}

void PreferenceStore::Impl::LogFailure(const char* what, std::string_view key) const {
    Log::Error(FailureText(what, key));
}

namespace {
// Changes on a closed store report this error, whereas reads quietly give their fallback.
Error Closed(std::string_view key) {
    return Fail("preference store is closed: the change of \"" + std::string(key) +
                "\" was not stored; open it first");
}
}  // namespace

// Defaulted here and not in the class, because destroying or moving the owned Impl needs its full
// definition.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

Result<> PreferenceStore::Open(const std::string& path) {
    // The old store closes first, whatever happens next: a failed Open leaves the store closed and
    // not on its previous file.
    Close();
    auto fresh = std::make_unique<Impl>();
    fresh->path = path;
    if (path != kInMemory) {
        if (Files::IsDirectory(path))
            return Result<>::Fail("preference store \"" + path + "\" is a folder, not a file");
        if (Result<> folder = Files::CreateDirectories(Files::DirectoryOf(path)); !folder)
            return Result<>::Fail("preference store \"" + path + "\": " + folder.error);
    }
    Attempt attempt = fresh->Connect(path);
    // Memory stores have no file to move aside, so damage there is simply reported. The
    // replacement gets one attempt; if that fails as well, the error below is returned.
    if (attempt.health == Health::Damaged && path != kInMemory) {
        // The connection must let go of the file before it is renamed.
        fresh->Disconnect();
        const std::string aside = AsideName(path);
        if (Result<> moved = MoveAside(path, aside); !moved)
            return Result<>::Fail("preference store \"" + path + "\" is damaged (" + attempt.why + ") and " +
                                  moved.error);
        Log::Error("Preference store \"" + path + "\" is damaged (" + attempt.why +
                   "); moved it aside as \"" + aside + "\" and started an empty store");
        // Kept in the new Impl, so MovedAsidePath shows it only if the second Connect succeeds;
        // otherwise the log is the only record.
        fresh->movedAside = aside;
        attempt = fresh->Connect(path);
    }
    if (attempt.health != Health::Ready)
        return Result<>::Fail("cannot open preference store \"" + path + "\": " + attempt.why);
    impl = std::move(fresh);
    return Result<>::Ok();
}

// Loads a file's content into a memory store. Later changes go to the copy and are gone on Close.
// Unlike Open, it reports a damaged file without moving it.
Result<> PreferenceStore::OpenCopy(const std::string& path) {
    Close();
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(ImmutableUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Owns the handle even when opening failed, and keeps the source open until Connect has copied
    // from it.
    Connection source(raw);
    if (rc != SQLITE_OK)
        return Fail("cannot read preference store \"" + path + "\": " + Problem(raw, rc).why);
    auto fresh = std::make_unique<Impl>();
    fresh->path = kInMemory;
    Attempt attempt = fresh->Connect(kInMemory, source.get());
    if (attempt.health != Health::Ready)
        return Fail("cannot read preference store \"" + path + "\": " + attempt.why);
    impl = std::move(fresh);
    return Ok();
}

void PreferenceStore::Close() {
    impl.reset();
}

bool PreferenceStore::IsOpen() const {
    return impl != nullptr;
}

const std::string& PreferenceStore::Path() const {
    // The method returns a reference, so a closed store needs a string that outlives the call.
    static const std::string none;
    return impl ? impl->path : none;
}

const std::string& PreferenceStore::MovedAsidePath() const {
    static const std::string none;
    return impl ? impl->movedAside : none;
}

// The fallback is returned for a closed store, a missing key, a value that is not an integer, one
// outside int, and a failed read.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    int result = fallback;
    if (impl)
        impl->Lookup(key, [&](sqlite3_stmt* row) {
            if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
            // Read in 64 bits, SQLite's own integer width, so that 3000000000 is seen as out of
            // range and not cut down to some other number.
            sqlite3_int64 value = sqlite3_column_int64(row, 0);
            if (value >= INT_MIN && value <= INT_MAX) result = int(value);
        });
    return result;
}

Result<> PreferenceStore::SetInt(std::string_view key, int value) {
    if (!impl) return Closed(key);
    // Replaces whatever the key held before, including a string, so the type can change with a
    // write.
    return impl->Change(impl->upsert.get(), key, "write",
                        [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    if (impl)
        impl->Lookup(key, [&](sqlite3_stmt* row) {
            // Without this test SQLite would turn a stored number into text, and the caller would
            // get "5" instead of the fallback.
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            // The byte count is asked for after the text, as it then refers to that same text.
            // Using it keeps zero bytes inside the value.
            result.assign(text, size_t(sqlite3_column_bytes(row, 0)));
        });
    return result;
}

Result<> PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!impl) return Closed(key);
    return impl->Change(impl->upsert.get(), key, "write",
                        [value](sqlite3_stmt* statement) { BindText(statement, 2, value); });
}

bool PreferenceStore::HasKey(std::string_view key) const {
    // A value of any type counts, even one that GetInt and GetString would pass over. A failed
    // read also gives false.
    return impl && impl->Lookup(key, [](sqlite3_stmt*) {});
}

PreferenceType PreferenceStore::TypeOf(std::string_view key) const {
    PreferenceType type = PreferenceType::Missing;
    if (impl)
        impl->Lookup(key, [&](sqlite3_stmt* row) {
            int stored = sqlite3_column_type(row, 0);
            // Other covers what this class does not write itself: SQL NULL, floating-point numbers
            // and blobs.
            type = stored == SQLITE_INTEGER ? PreferenceType::Int
                   : stored == SQLITE_TEXT  ? PreferenceType::String
                                            : PreferenceType::Other;
        });
    return type;
}

Result<> PreferenceStore::DeleteKey(std::string_view key) {
    if (!impl) return Closed(key);
    return impl->Change(impl->remove.get(), key, "delete", [](sqlite3_stmt*) {});
}

// Does not go through Change, because its statement has no key to bind; "*" stands in for the key
// in messages.
Result<> PreferenceStore::DeleteAll() {
    if (!impl) return Closed("*");
    StatementUse use(impl->removeAll.get());
    if (sqlite3_step(use.get()) != SQLITE_DONE) return Fail(impl->FailureText("delete", "*"));
    return Ok();
}

// 0 can mean an empty store, a closed one or a failed count; only the failure is logged.
size_t PreferenceStore::KeyCount() const {
    if (!impl) return 0;
    StatementUse use(impl->count.get());
    if (sqlite3_step(use.get()) != SQLITE_ROW) {
        impl->LogFailure("count", "*");
        return 0;
    }
    return size_t(sqlite3_column_int64(use.get(), 0));
}

}  // namespace Engine
