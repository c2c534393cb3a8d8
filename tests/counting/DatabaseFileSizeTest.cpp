/*
 * Checks that the working database does not keep growing from one count to the next.
 * SizeAfterCounts runs a series of database-method counts in one data folder and checks that only
 * the last count's words remain and that no journal file is left. It then returns the file's size.
 * Each case compares that size with the size after a single fresh count of the last input, scaled
 * by the case's allowed growth. It then checks that tbWords is still the file's only schema
 * object, defined as the program made it.
 */
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "RunCount.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::ManyWords;
using testing::RecordingReporter;
using testing::StoredWords;
using testing::ThroughDatabase;

struct FileSizeCase {
    const char* name;
    Grouping grouping;
    std::vector<int> counts;  // words of each count, in order
    double growth;            // the file's size at most, against a fresh count of the last one
};

void PrintTo(const FileSizeCase& c, std::ostream* os) { *os << c.name; }

// ManyWords(150'000) fills about 500 pages.
const FileSizeCase kFileSizeCases[] = {
    {"SmallAfterLarge_OneCount", Grouping::OneCount, {150'000, 3}, 1.0},
    {"SmallAfterLarge_Separate", Grouping::SeparateCounts, {150'000, 3}, 1.0},
    {"ThirdAfterLarge", Grouping::OneCount, {150'000, 50'000}, 1.0},
    {"SameCountAgain", Grouping::OneCount, {150'000, 150'000, 150'000, 150'000}, 2.0},
    {"LargeAfterSmall", Grouping::OneCount, {3, 150'000}, 1.1},
};

class DatabaseFileSize : public ::testing::TestWithParam<FileSizeCase> {};

std::uintmax_t SizeAfterCounts(const DataFolder& data, Grouping grouping, const std::vector<int>& counts)
{
    RecordingReporter reports;
    RunContext context{reports, nullptr, nullptr, 0};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::string file = data.dir.write("count" + std::to_string(i) + ".txt", ManyWords(counts[i]));
        // Each count reads only its own new file, so the table must end with exactly counts.back()
        // words.
        RunCount(ThroughDatabase({{file}, {grouping, Placement::CountAfter, true}}, data.location), context);
    }
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(StoredWords(data.working()).size(), static_cast<std::size_t>(counts.back()));
    // The database name plus "-journal" is SQLite's rollback journal; none may remain after the
    // counts.
    EXPECT_FALSE(fs::exists(data.working().string() + "-journal"));
    return fs::file_size(data.working());
}

TEST_P(DatabaseFileSize, HoldsLittleMoreThanTheLastCountNeeds)
{
    const FileSizeCase& c = GetParam();
    DataFolder fresh;
    // For example, in SmallAfterLarge this is the size after counting only 3 words in a new
    // folder, and the earlier 150,000-word count must not leave the file any larger (growth 1.0).
    const auto needed = static_cast<double>(SizeAfterCounts(fresh, c.grouping, {c.counts.back()}));
    DataFolder data;
    EXPECT_LE(static_cast<double>(SizeAfterCounts(data, c.grouping, c.counts)), needed * c.growth);
    // Only the table the program made, as it made it.
    SqliteDatabase db(data.working().string(), SqliteDatabase::OpenMode::ReadWrite);
    // sqlite_master lists every table, index, view and trigger, so a single row shows that nothing
    // else was added.
    SqliteStatement schema = db.prepare("SELECT type, name, sql FROM sqlite_master");
    ASSERT_TRUE(schema.step());
    EXPECT_EQ(schema.columnText(0), "table");
    EXPECT_EQ(schema.columnText(1), "tbWords");
    EXPECT_EQ(schema.columnText(2), "CREATE TABLE tbWords (Word TEXT)");
    EXPECT_FALSE(schema.step());
}

INSTANTIATE_TEST_SUITE_P(Counts, DatabaseFileSize, ::testing::ValuesIn(kFileSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
