#include <gtest/gtest.h>

#include "ExportWorkbook.h"
#include "ExternalProgram.h"
#include "ResultsFixture.h"
#include "RunCount.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::MakeResults;
using testing::ConvertWithLibreOffice;
using testing::FindProgram;
using testing::kQuotedTextCsv;
using testing::FileBytes;
using testing::TempDir;

class WorkbookRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Converting needs no window, so a LibreOffice without a window plugin, which the
        // program itself does not use, serves as well.
        soffice_ = FindProgram("soffice");
        if (soffice_.empty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed; bash scripts/install-deps.sh --with-tests installs it";
    }

    // Each workbook converted to CSV in one run of LibreOffice, with a private home.
    std::vector<std::string> convert(const std::vector<std::string>& workbooks)
    {
        EXPECT_EQ(ConvertWithLibreOffice(soffice_, workbooks, kQuotedTextCsv, dir_.path()), 0);
        std::vector<std::string> csv;
        for (const std::string& workbook : workbooks)
            csv.push_back(FileBytes(dir_.path() / "converted" / std::filesystem::path(workbook).filename().replace_extension(".csv")));
        return csv;
    }

    std::string exported(const ResultsTable& table, const std::string& name)
    {
        const std::string path = (dir_.path() / name).string();
        const WorkbookOutcome outcome = ExportWorkbook(table, path, nullptr, nullptr);
        EXPECT_EQ(outcome.leftOutCells, 0u);
        return path;
    }

    TempDir dir_;
    std::string soffice_;
};

TEST_F(WorkbookRoundTrip, SheetHoldsTheCaptionsAndRowsOfTheResults)
{
    // One count, count first: a control character, "=" in a word, an all-digit word with
    // a leading zero, an unchecked row, and a word of control characters that is seven
    // times as long in the file as in its cell.
    const std::string controls(5000, '\x01');
    const ResultsTable oneCount = MakeResults(
        Grouping::OneCount, Placement::CountBefore, {""},
        {{0, 1, "a\x0C" "b"}, {0, 2, "x=y"}, {0, 3, "hidden", false}, {0, 5, "007"}, {0, 12, "apple"},
         {0, 13, controls}},
        TotalCaption(CountMethod::InMemory, 23));
    // Per file, count after: "=" and an escape look-alike in the file name, an empty word.
    const ResultsTable perFile = MakeResults(
        Grouping::SeparateCounts, Placement::CountAfter, {"/data/a=b_x0041_.txt", "=1+1"},
        {{0, 2, "alpha"}, {0, 1, ""}, {1, 7, "beta="}}, TotalCaption(CountMethod::InMemory, 10));

    const auto csv = convert({exported(oneCount, "one.xlsx"), exported(perFile, "perfile.xlsx")});
    ASSERT_EQ(csv.size(), 2u);
    // Numbers come back bare, texts quoted; the unchecked row is an empty sheet row.
    EXPECT_EQ(csv[0],
              "\"Results (Total Word Count: 23)\",\"Results\"\n"
              "1,\"a\x0C" "b\"\n"
              "2,\"xy\"\n"
              ",\n"
              "5,\"007\"\n"
              "12,\"apple\"\n"
              "13,\"" + controls + "\"\n");
    EXPECT_EQ(csv[1],
              "\"Results (Total Word Count: 10)\",\"Results\",\"Count\"\n"
              "\"/data/a=b_x0041_.txt\",\"alpha\",2\n"
              "\"/data/a=b_x0041_.txt\",1,\n"
              "\"=1+1\",\"beta\",7\n");
}

}  // namespace
}  // namespace quorvane
