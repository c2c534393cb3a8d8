#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ErrorReport.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvane {

// A failure of the database engine. The text names the database file and gives the
// engine's message, plus the system's reason when a file operation was the cause.
class SqliteError : public Failure {
public:
    using Failure::Failure;
};

// A statement ended because the connection's stop flag was set; not a failure.
class SqliteInterrupted : public SqliteError {
public:
    using SqliteError::SqliteError;
};

// Another connection held a lock this one needed for longer than it would wait.
class SqliteLocked : public SqliteError {
public:
    using SqliteError::SqliteError;
};

// How a connection's statements wait while another connection holds a lock they need.
struct LockWait {
    // Zero fails at once; otherwise SqliteLocked once the lock is still held after this.
    std::chrono::milliseconds limit{0};
    // Called on the waiting thread whenever a wait begins.
    std::function<void()> began;
};

class SqliteStatement;

// One connection to an SQLite database file, used from one thread at a time.
class SqliteDatabase {
public:
    // Sets the engine up for this program once per process; returns the engine's code.
    static int Initialize();

    enum class OpenMode { ReadWrite, Create };

    // ReadWrite never creates the file and refuses a file it could only read.
    SqliteDatabase(const std::string& path, OpenMode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& path() const { return path_; }

    // Runs statements that return no rows; the text must hold no outside values.
    void execute(const std::string& sql);
    SqliteStatement prepare(std::string_view sql);

    // compare(a, b) < 0, 0 or > 0, for "COLLATE name" in statements.
    using Comparator = std::function<int(std::string_view, std::string_view)>;
    void addCollation(const std::string& name, Comparator compare);

    // Ends any statement of this connection, even inside one long step or a wait for
    // a lock, soon after `stop` becomes true: the step throws SqliteInterrupted, and a
    // write transaction that was open is rolled back by the engine. Null stops nothing.
    void stopWhen(const std::atomic<bool>* stop);
    void waitForLocks(LockWait wait);
    bool inTransaction() const;
    // The longest text or record, in bytes, the engine takes.
    std::size_t lengthLimit() const;

private:
    friend class SqliteStatement;
    [[noreturn]] void fail(int code) const;
    static int KeepWaiting(void* self, int attempt);

    sqlite3* db_ = nullptr;
    std::string path_;
    const std::atomic<bool>* stop_ = nullptr;
    LockWait wait_;
    std::chrono::steady_clock::time_point waitBegan_;
};

// A prepared statement of one connection, with parameters bound by position (from 1).
class SqliteStatement {
public:
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The text is not copied: it must stay valid until the statement is run or reset.
    void bindText(int index, std::string_view text);
    void bindInt64(int index, std::int64_t value);

    // Steps once; true when a row is ready. On failure the statement is reset.
    bool step();
    // Runs a statement that returns no rows and makes it ready to run again.
    void run();
    void reset();

    std::int64_t columnInt64(int column) const;
    // Valid until the next step or reset.
    std::string_view columnText(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(const SqliteDatabase& database, sqlite3_stmt* statement)
        : database_(&database), statement_(statement) {}

    const SqliteDatabase* database_;
    sqlite3_stmt* statement_;
};

// A transaction that is undone unless committed. The outermost one takes the write
// lock at once, so a database that someone else is writing fails before any change.
class SqliteTransaction {
public:
    static SqliteTransaction Begin(SqliteDatabase& database);

    ~SqliteTransaction();
    SqliteTransaction(SqliteTransaction&& other) noexcept;
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(SqliteTransaction&&) = delete;

    void commit();
    void rollback();

private:
    explicit SqliteTransaction(SqliteDatabase& database) : database_(&database) {}

    SqliteDatabase* database_;
};

}  // namespace quorvane
