#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "WordDatabaseStore.h"

namespace quorvane {
namespace {

using testing::DataFolder;
using testing::StoredWords;
using testing::TempDir;

std::vector<std::pair<std::uint64_t, std::string>> Pairs(const std::vector<CountedWord>& rows)
{
    std::vector<std::pair<std::uint64_t, std::string>> pairs;
    for (const CountedWord& row : rows)
        pairs.emplace_back(row.count, row.word);
    return pairs;
}

TEST(WordStore, WordsWithSqlSyntaxAreStoredAndCountedAsText)
{
    DataFolder data;
    const std::vector<std::string> words = {
        "Robert'); DROP TABLE tbWords;--", "say \"hi\"", "a;b", "--", "' OR '1'='1", "", "Robert'); DROP TABLE tbWords;--",
    };
    std::vector<CountedWord> rows;
    {
        WordStore store(data.working());
        SqliteTransaction transaction = store.transaction();
        store.clear();
        for (const std::string& w : words)
            store.add(w);
        transaction.commit();
        rows = store.count();
    }
    using P = std::pair<std::uint64_t, std::string>;
    EXPECT_EQ(Pairs(rows), (std::vector<P>{{1, "--"}, {1, "' OR '1'='1"}, {1, "a;b"}, {1, "say 'hi'"},
                                           {2, "Robert'); DROP TABLE tbWords;--"}}));
    EXPECT_EQ(StoredWords(data.working()),
              (std::vector<std::string>{"' OR '1'='1", "--", "Robert'); DROP TABLE tbWords;--",
                                        "Robert'); DROP TABLE tbWords;--", "a;b", "say 'hi'"}));
}

TEST(WordStore, ChangesLastOnlyWhenCommitted)
{
    DataFolder data;
    {
        WordStore store(data.working());
        SqliteTransaction transaction = store.transaction();
        store.add("kept");
        transaction.commit();
    }
    {
        WordStore store(data.working());
        SqliteTransaction transaction = store.transaction();
        store.clear();
        store.add("dropped");
    }
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"kept"}));
}

TEST(WordStore, RemovesEverythingStoredAfterAMark)
{
    DataFolder data;
    WordStore store(data.working());
    SqliteTransaction transaction = store.transaction();
    EXPECT_EQ(store.mark(), 0);
    store.add("first");
    const std::int64_t mark = store.mark();
    store.add("second");
    store.add("third");
    store.removeAfter(mark);
    store.add("fourth");
    transaction.commit();
    EXPECT_EQ(StoredWords(data.working()), (std::vector<std::string>{"first", "fourth"}));
}

TEST(SqliteDatabase, BoundTextComesBackByteForByte)
{
    TempDir dir;
    SqliteDatabase db((dir.path() / "t.db").string(), SqliteDatabase::OpenMode::Create);
    db.execute("CREATE TABLE t (v TEXT)");
    const std::string values[] = {std::string("nul\0inside", 10), "quote ' and \" and ;", ""};
    SqliteStatement insert = db.prepare("INSERT INTO t VALUES (?1)");
    for (const std::string& v : values) {
        insert.bindText(1, v);
        insert.run();
    }
    SqliteStatement select = db.prepare("SELECT v, typeof(v) FROM t ORDER BY rowid");
    for (const std::string& v : values) {
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnText(0), v);
        EXPECT_EQ(select.columnText(1), "text");
    }
    EXPECT_FALSE(select.step());
}

TEST(SqliteDatabase, CollationOrdersRows)
{
    TempDir dir;
    SqliteDatabase db((dir.path() / "t.db").string(), SqliteDatabase::OpenMode::Create);
    db.addCollation("Reverse", [](std::string_view a, std::string_view b) { return b.compare(a); });
    db.execute("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('a'), ('c'), ('b')");
    SqliteStatement select = db.prepare("SELECT v FROM t ORDER BY v COLLATE Reverse");
    std::string order;
    while (select.step())
        order += select.columnText(0);
    EXPECT_EQ(order, "cba");
}

TEST(SqliteDatabase, FailuresNameTheFileAndTheEnginesReason)
{
    TempDir dir;
    const std::string missing = (dir.path() / "missing.db").string();
    try {
        SqliteDatabase db(missing, SqliteDatabase::OpenMode::ReadWrite);
        ADD_FAILURE() << "opened a missing file";
    } catch (const SqliteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Database " + missing + ": unable to open database file (No such file or directory)");
    }
    EXPECT_FALSE(PathExists(missing));

    const std::string path = (dir.path() / "t.db").string();
    SqliteDatabase db(path, SqliteDatabase::OpenMode::Create);
    try {
        db.prepare("SELEC 1");
        ADD_FAILURE() << "prepared bad syntax";
    } catch (const SqliteError& e) {
        EXPECT_EQ(std::string(e.what()), "Database " + path + ": near \"SELEC\": syntax error");
    }
}

}  // namespace
}  // namespace quorvane
