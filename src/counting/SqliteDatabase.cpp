#include "SqliteDatabase.h"

#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <sqlite3.h>

#include "DisplayText.h"
#include "StopFlag.h"

namespace quorvane {
namespace {

std::string ErrorText(sqlite3* db, int code, const std::string& path)
{
    std::string text = "Database " + DisplayText(path) + ": ";
    text += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // "unable to open database file" alone does not say whether the file is missing
    // or its folder cannot be written (the journal lives beside it).
    const int primary = code & 0xff;
    if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)) {
        if (const int system = sqlite3_system_errno(db); system != 0) {
            text += " (";
            text += std::strerror(system);
            text += ")";
        }
    }
    return text;
}

int CompareThrough(void* compare, int lengthA, const void* a, int lengthB, const void* b)
{
    const std::string_view first(static_cast<const char*>(a), static_cast<std::size_t>(lengthA));
    const std::string_view second(static_cast<const char*>(b), static_cast<std::size_t>(lengthB));
    try {
        return (*static_cast<SqliteDatabase::Comparator*>(compare))(first, second);
    } catch (...) {
        // Nothing may unwind through the engine; byte order still gives a total order.
        return first.compare(second);
    }
}

void DeleteComparator(void* compare)
{
    delete static_cast<SqliteDatabase::Comparator*>(compare);
}

// The engine's progress callback: a non-zero answer interrupts the running statement.
int InterruptWhenStopped(void* stop)
{
    return StopRequested(static_cast<const std::atomic<bool>*>(stop)) ? 1 : 0;
}

// Engine instructions between looks at the stop flag: a few thousand rows of a
// grouped query, well under a millisecond.
constexpr int kInstructionsPerStopCheck = 10000;

// How often a wait for another connection's lock looks again, and at the stop flag.
constexpr auto kLockPollInterval = std::chrono::milliseconds(10);

// "10 minutes", "30 s" or "50 ms".
std::string DurationText(std::chrono::milliseconds duration)
{
    const auto ms = duration.count();
    if (ms % 60000 == 0)
        return std::to_string(ms / 60000) + (ms == 60000 ? " minute" : " minutes");
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

[[noreturn]] void Throw(sqlite3* db, int code, const std::string& path)
{
    if ((code & 0xff) == SQLITE_INTERRUPT)
        throw SqliteInterrupted("Database " + DisplayText(path) + ": stopped");
    throw SqliteError(ErrorText(db, code, path));
}

int Length(std::string_view text, const std::string& path)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw SqliteError("Database " + DisplayText(path) + ": text too long");
    return static_cast<int>(text.size());
}

}  // namespace

int SqliteDatabase::Initialize()
{
    // The engine's memory statistics take a process-wide lock on every allocation,
    // thousands per sorted block; nothing here reads them.
    static const int code = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize();
    }();
    return code;
}

SqliteDatabase::SqliteDatabase(const std::string& path, OpenMode mode) : path_(path)
{
    if (const int code = Initialize(); code != SQLITE_OK)
        throw SqliteError(ErrorText(nullptr, code, path_));
    // One connection per thread, so the engine's own locking is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        const std::string text = ErrorText(db_, code, path_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(text);
    }
    // The engine falls back to reading only when the file cannot be written.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError("Database " + path_ + ": the file cannot be written");
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(db_);
}

void SqliteDatabase::fail(int code) const
{
    if ((code & 0xff) == SQLITE_BUSY) {
        // A wait that the stop ended is a stop; one that ran out names how long it was.
        if (StopRequested(stop_))
            throw SqliteInterrupted("Database " + path_ + ": stopped");
        std::string text = ErrorText(db_, code, path_);
        if (wait_.limit.count() > 0)
            text += " (still in use by another count or program after " + DurationText(wait_.limit) + " of waiting)";
        throw SqliteLocked(text);
    }
    Throw(db_, code, path_);
}

int SqliteDatabase::KeepWaiting(void* self, int attempt)
{
    auto& database = *static_cast<SqliteDatabase*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        database.waitBegan_ = now;
        if (database.wait_.began) {
            try {
                database.wait_.began();
            } catch (...) {
                // Nothing may unwind through the engine; the wait goes on unannounced.
            }
        }
    }
    if (StopRequested(database.stop_))
        return 0;
    if (now - database.waitBegan_ >= database.wait_.limit)
        return 0;
    std::this_thread::sleep_for(kLockPollInterval);
    return 1;
}

void SqliteDatabase::execute(const std::string& sql)
{
    if (const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK)
        fail(code);
}

std::size_t SqliteDatabase::lengthLimit() const
{
    return static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, -1));
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_, sql.data(), Length(sql, path_), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    return SqliteStatement(*this, statement);
}

void SqliteDatabase::addCollation(const std::string& name, Comparator compare)
{
    auto owned = std::make_unique<Comparator>(std::move(compare));
    const int code = sqlite3_create_collation_v2(db_, name.c_str(), SQLITE_UTF8, owned.get(), CompareThrough,
                                                 DeleteComparator);
    if (code != SQLITE_OK)
        fail(code);
    owned.release();  // the connection deletes it
}

void SqliteDatabase::stopWhen(const std::atomic<bool>* stop)
{
    stop_ = stop;
    if (stop)
        sqlite3_progress_handler(db_, kInstructionsPerStopCheck, InterruptWhenStopped, const_cast<std::atomic<bool>*>(stop));
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void SqliteDatabase::waitForLocks(LockWait wait)
{
    wait_ = std::move(wait);
    if (const int code = sqlite3_busy_handler(db_, wait_.limit.count() > 0 ? KeepWaiting : nullptr, this);
        code != SQLITE_OK)
        fail(code);
}

bool SqliteDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(statement_);
        database_ = other.database_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::bindText(int index, std::string_view text)
{
    // An empty view may have no data pointer, which the engine would store as NULL.
    const char* data = text.empty() ? "" : text.data();
    const int code = sqlite3_bind_text(statement_, index, data, Length(text, database_->path_), SQLITE_STATIC);
    if (code != SQLITE_OK)
        database_->fail(code);
}

void SqliteStatement::bindInt64(int index, std::int64_t value)
{
    if (const int code = sqlite3_bind_int64(statement_, index, value); code != SQLITE_OK)
        database_->fail(code);
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    try {
        database_->fail(code);
    } catch (...) {
        sqlite3_reset(statement_);
        throw;
    }
}

void SqliteStatement::run()
{
    while (step()) {
    }
    sqlite3_reset(statement_);
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
}

std::int64_t SqliteStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Bytes, not the C string: a word may hold a zero character.
    const int length = sqlite3_column_bytes(statement_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

SqliteTransaction SqliteTransaction::Begin(SqliteDatabase& database)
{
    database.execute("BEGIN IMMEDIATE");
    return SqliteTransaction(database);
}

SqliteTransaction::~SqliteTransaction()
{
    if (database_) {
        try {
            rollback();
        } catch (...) {
            // The engine undoes an unfinished transaction when the connection closes.
        }
    }
}

SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : database_(std::exchange(other.database_, nullptr))
{
}

void SqliteTransaction::commit()
{
    // A commit that fails leaves the transaction open, to be undone.
    if (database_) {
        database_->execute("COMMIT");
        database_ = nullptr;
    }
}

void SqliteTransaction::rollback()
{
    SqliteDatabase* database = std::exchange(database_, nullptr);
    // An interrupted write has already been rolled back by the engine.
    if (database && database->inTransaction())
        database->execute("ROLLBACK");
}

}  // namespace quorvane
