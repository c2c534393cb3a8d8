#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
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
    // SqliteDatabase::stopWhen), even in the middle of the grouped query. The grouped
    // query sorts on up to `threads` threads.
    explicit WordStore(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr,
                       unsigned threads = 1);

    // Takes the write lock; the changes last only if committed.
    SqliteTransaction transaction() { return SqliteTransaction::Begin(database_); }

    void clear();
    // Stores one occurrence of each word, in order, double quotes turned into
    // apostrophes. Empty words are skipped.
    void add(std::string_view word);
    void add(std::span<const std::string_view> words);

    // The longest word the grouped query can still count (see the engine's limit).
    std::size_t longestWord() const;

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
    SqliteStatement insertMany_;
    SqliteStatement last_;
    SqliteStatement removeAfter_;
    SqliteStatement count_;
    std::vector<std::string> replaced_;  // words with their double quotes replaced, one per row
};

}  // namespace quorvane
