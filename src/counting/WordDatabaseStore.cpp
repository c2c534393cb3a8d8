#include "WordDatabaseStore.h"

#include <algorithm>
#include <exception>
#include <string>

namespace quorvane {
namespace {

// A count after a large one fills a new table and drops the last count's table only
// at its end, so it writes to pages that were free when it began. Emptying the table
// first would free its pages within the count and reuse them, and the rollback
// journal must then keep a copy of every page the last count filled: that made a
// count into an existing database slower than into a new one. The new table is made
// by the old one's own definition.
constexpr std::string_view kDefinition =
    "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'tbWords' COLLATE NOCASE";
constexpr const char* kSetPreviousAside =
    "DROP TABLE IF EXISTS tbWordsPrevious; ALTER TABLE tbWords RENAME TO tbWordsPrevious";
constexpr const char* kDropPrevious = "DROP TABLE tbWordsPrevious";
// A smaller table is emptied instead: copying its pages to the journal costs less
// than changing the tables, which makes every statement be prepared again (0.6 ms).
constexpr std::int64_t kPagesWorthSettingAside = 64;
constexpr std::string_view kClear = "DELETE FROM tbWords";
constexpr std::string_view kInsert = "INSERT INTO tbWords VALUES (?1)";
// Rows per insert statement: one statement per word costs the engine a statement's
// set-up per word; a few hundred rows share one.
constexpr std::size_t kRowsPerInsert = 256;
constexpr std::string_view kLast = "SELECT max(rowid) FROM tbWords";
constexpr std::string_view kRemoveAfter = "DELETE FROM tbWords WHERE rowid > ?1";
// Grouped by the stored bytes; only the order of equal counts uses the collation.
constexpr std::string_view kCountColumns = "SELECT  Count([tbWords].[Word]) AS [WCount], [tbWords].[Word]";
constexpr std::string_view kCountGroups =
    " From [tbWords] "
    " GROUP BY [tbWords].[Word] "
    " ORDER BY Count([tbWords].[Word]), [tbWords].[Word] COLLATE WordOrder";

// Each file's distinct words, in a table of the connection's own temporary database:
// tbWords keeps its one column, which older versions of the program insert into with
// a one-value list, and nothing more is left in the file. Filled once per file from
// that file's rows; counted per word through its key, so one look-up per row.
constexpr const char* kWordFiles =
    "CREATE TEMP TABLE IF NOT EXISTS tbWordFiles (Word TEXT, File INTEGER, PRIMARY KEY (Word, File)) WITHOUT ROWID";
constexpr std::string_view kClearFiles = "DELETE FROM temp.tbWordFiles";
constexpr std::string_view kNoteFile =
    "INSERT INTO temp.tbWordFiles SELECT DISTINCT Word, ?2 FROM tbWords WHERE rowid > ?1";
constexpr std::string_view kFilesColumn =
    ", (SELECT Count(*) FROM temp.tbWordFiles WHERE tbWordFiles.Word = [tbWords].[Word]) AS [WFiles]";

constexpr std::string_view kPages = "PRAGMA page_count";
constexpr std::string_view kFreePages = "PRAGMA freelist_count";

// The collation orders words exactly as the in-memory method does, so both methods
// give the same rows.
SqliteStatement PrepareCount(SqliteDatabase& database, const WordCollator& collator)
{
    database.addCollation("WordOrder", [&collator](std::string_view a, std::string_view b) {
        return CompareWords(a, b, collator);
    });
    return database.prepare(std::string(kCountColumns) + std::string(kCountGroups));
}

// The first eight bytes as a number that orders as the bytes do (shorter words
// padded with zeros): enough to put most words of a batch in their byte order.
std::uint64_t SortPrefix(std::string_view word)
{
    std::uint64_t prefix = 0;
    const std::size_t n = std::min<std::size_t>(8, word.size());
    for (std::size_t i = 0; i < n; ++i)
        prefix |= static_cast<std::uint64_t>(static_cast<unsigned char>(word[i])) << (56 - 8 * i);
    return prefix;
}

std::string InsertRows(std::size_t rows)
{
    std::string sql(kInsert);
    for (std::size_t row = 2; row <= rows; ++row)
        sql += ", (?" + std::to_string(row) + ")";
    return sql;
}

// The connection's settings for a count: the file stays whole if the program ends at
// any point, since the rollback journal is kept, but nothing waits for the disk
// (which only matters if the whole system goes down mid-count); freed pages are not
// overwritten with zeros (which some builds of the engine do by default, writing and
// journaling every page of the last count's table); the grouped query sorts on this
// thread alone: with rows in sorted runs, helper threads cost more than they saved
// (a count took 1.2 times as long with one helper on two processors). The stop and
// the wait for other counts apply from the first statement, which may already wait.
std::unique_ptr<SqliteDatabase> Connect(const std::filesystem::path& path, const std::atomic<bool>* stop,
                                        const LockWait& wait)
{
    auto database = std::make_unique<SqliteDatabase>(path.string(), SqliteDatabase::OpenMode::ReadWrite);
    database->stopWhen(stop);
    database->waitForLocks(wait);
    database->execute("PRAGMA synchronous = OFF; PRAGMA secure_delete = FAST; PRAGMA threads = 0");
    return database;
}

}  // namespace

WordStore::WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop, LockWait wait)
    : wait_(std::move(wait)),
      database_(Connect(database, stop, wait_)),
      definition_(database_->prepare(kDefinition)),
      clear_(database_->prepare(kClear)),
      insert_(database_->prepare(kInsert)),
      insertMany_(database_->prepare(InsertRows(kRowsPerInsert))),
      last_(database_->prepare(kLast)),
      removeAfter_(database_->prepare(kRemoveAfter)),
      count_(PrepareCount(*database_, collator_)),
      pages_(database_->prepare(kPages)),
      freePages_(database_->prepare(kFreePages)),
      replaced_(kRowsPerInsert)
{
}

void WordStore::begin()
{
    transaction_.reset();
    kept_ = false;
    transaction_.emplace(SqliteTransaction::Begin(*database_));
    if (clearFiles_)
        clearFiles_->run();
    previousAside_ = single(pages_) - single(freePages_) >= kPagesWorthSettingAside;
    if (!previousAside_) {
        clear_.run();
        return;
    }
    if (!definition_.step())
        throw SqliteError("Database " + database_->path() + ": no table tbWords");
    const std::string definition(definition_.columnText(0));
    definition_.reset();
    database_->execute(kSetPreviousAside);
    database_->execute(definition);
}

void WordStore::keep()
{
    if (!transaction_)
        return;
    if (previousAside_)
        database_->execute(kDropPrevious);
    transaction_->commit();
    transaction_.reset();
    kept_ = true;
}

void WordStore::add(std::span<const std::string_view> words)
{
    ordered_.clear();
    for (const std::string_view word : words) {
        if (!word.empty())
            ordered_.push_back({SortPrefix(word), word});
    }
    std::sort(ordered_.begin(), ordered_.end(),
              [](const PrefixedWord& a, const PrefixedWord& b) { return a.prefix < b.prefix; });
    // Binds by position; the statement's rows are filled in order.
    std::size_t row = 0;
    const auto bind = [&](SqliteStatement& statement, std::string_view word) {
        if (word.find('"') != std::string_view::npos) {
            std::string& replaced = replaced_[row];
            replaced.assign(word);
            std::replace(replaced.begin(), replaced.end(), '"', '\'');
            word = replaced;
        }
        statement.bindText(static_cast<int>(++row), word);
    };
    std::size_t next = 0;
    for (; ordered_.size() - next >= kRowsPerInsert; next += kRowsPerInsert) {
        row = 0;
        for (std::size_t r = 0; r < kRowsPerInsert; ++r)
            bind(insertMany_, ordered_[next + r].word);
        insertMany_.run();
    }
    for (; next < ordered_.size(); ++next) {
        row = 0;
        bind(insert_, ordered_[next].word);
        insert_.run();
    }
}

std::size_t WordStore::longestWord() const
{
    // The grouped query's sorter keeps each word twice, in a record of its own: once
    // to order by (in the word order), once to return.
    constexpr std::size_t kRecordRoom = 1024;
    return (database_->lengthLimit() - kRecordRoom) / 2;
}

std::int64_t WordStore::mark()
{
    std::int64_t last = 0;
    if (last_.step())
        last = last_.columnInt64(0);
    last_.reset();
    return last;
}

void WordStore::removeAfter(std::int64_t mark)
{
    removeAfter_.bindInt64(1, mark);
    removeAfter_.run();
}

std::int64_t WordStore::single(SqliteStatement& statement)
{
    const std::int64_t value = statement.step() ? statement.columnInt64(0) : 0;
    statement.reset();
    return value;
}

void WordStore::compact()
{
    if (!kept_)
        return;
    kept_ = false;
    const std::int64_t free = single(freePages_);
    const std::int64_t used = single(pages_) - free;
    // A count of the same size reuses as many free pages as the last one uses, and
    // compacting costs about a third of such a count, so a file with up to one and a
    // half times as many free pages is left alone.
    if (free * 2 <= used * 3)
        return;
    database_->waitForLocks({});
    std::exception_ptr failure;
    try {
        database_->execute("VACUUM");
    } catch (const SqliteLocked&) {
        // Another count or reader has the file now; a later count compacts it.
    } catch (...) {
        failure = std::current_exception();
    }
    database_->waitForLocks(wait_);
    if (failure)
        std::rethrow_exception(failure);
}

void WordStore::keepFiles()
{
    database_->execute(kWordFiles);
    clearFiles_.emplace(database_->prepare(kClearFiles));
    noteFile_.emplace(database_->prepare(kNoteFile));
    countWithFiles_.emplace(database_->prepare(std::string(kCountColumns) + std::string(kFilesColumn)
                                               + std::string(kCountGroups)));
}

void WordStore::noteFile(std::int64_t mark, std::int64_t file)
{
    noteFile_.value().bindInt64(1, mark);
    noteFile_->bindInt64(2, file);
    noteFile_->run();
}

std::vector<CountedWord> WordStore::count(std::vector<std::uint32_t>* files)
{
    SqliteStatement& query = files ? countWithFiles_.value() : count_;
    std::vector<CountedWord> rows;
    while (query.step()) {
        rows.push_back({std::string(query.columnText(1)), static_cast<std::uint64_t>(query.columnInt64(0))});
        if (files)
            files->push_back(static_cast<std::uint32_t>(query.columnInt64(2)));
    }
    query.reset();
    return rows;
}

}  // namespace quorvane
