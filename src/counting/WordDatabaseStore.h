#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SqliteDatabase.h"
#include "WordOrder.h"

namespace quorvane {

// The table tbWords of a word database: one row per stored word occurrence, counted
// and ordered by one grouped query. Opening checks the file and the table, so a
// store that opens can run every statement. Failures throw SqliteError.
class WordStore {
public:
    // Statements end with SqliteInterrupted soon after `stop` becomes true (see
    // SqliteDatabase::stopWhen), even in the middle of the grouped query.
    explicit WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr);

    // Takes the write lock; the changes last only if committed.
    SqliteTransaction transaction() { return SqliteTransaction::Begin(database_); }

    void clear();
    // Stores one occurrence, double quotes turned into apostrophes. Empty words are skipped.
    void add(std::string_view word);

    // Where the rows stored so far end, and undoing every row stored after that.
    std::int64_t mark();
    void removeAfter(std::int64_t mark);

    // One row per distinct word: ascending count, then the rows' own word order.
    std::vector<CountedWord> count();

private:
    WordCollator collator_;  // used by the connection's collation, so it must outlive it
    SqliteDatabase database_;
    SqliteStatement clear_;
    SqliteStatement insert_;
    SqliteStatement last_;
    SqliteStatement removeAfter_;
    SqliteStatement count_;
    std::string replaced_;
};

}  // namespace quorvane
