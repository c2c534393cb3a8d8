/*
 * Checks the text of error reports and the trap that turns exceptions into them. FormatErrorReport
 * joins a description, the location text of a procedure and a line number into one message that
 * ends with a fixed support sentence. LocationText must start every procedure's text with one of
 * two module prefixes and end it with a space. ProcedureTrap runs numbered steps, reports any step
 * that throws under its own procedure and that step's number, and still runs the steps after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ProcedureTrap.h"
#include "TempDir.h"

namespace quorvane {
namespace {

TEST(ErrorReport, TextHasDescriptionLocationLineAndSupportSentence)
{
    // The description is followed by CR LF, and the support sentence is preceded by two bare CRs,
    // exactly as the expected string spells them.
    EXPECT_EQ(FormatErrorReport({"Disk full", Procedure::StartCounting, 124}),
              "Disk full\r\nin Pelmora2021/08/31.Form1.PushButton12_Click at line 124\r\r"
              "Please email screenshot of this message to support@example.com");
    // An empty description still keeps the CR LF, so the message opens with a line break.
    EXPECT_EQ(FormatErrorReport({"", Procedure::FolderScan, 100}),
              "\r\nin TobrinTitle2021/08/31.AddFolder.GetSubDirectories2016 at line 100\r\r"
              "Please email screenshot of this message to support@example.com");
}

TEST(ErrorReport, EveryLocationNamesItsModuleAndProcedure)
{
    // Casts every integer from StartUp to OpenInSpreadsheet to a Procedure, so each value in that
    // range must have a location text.
    for (int p = static_cast<int>(Procedure::StartUp); p <= static_cast<int>(Procedure::OpenInSpreadsheet); ++p) {
        const std::string text = LocationText(static_cast<Procedure>(p));
        // rfind from position 0 can only match at the very start, so this is a prefix test.
        EXPECT_TRUE(text.rfind("in Pelmora2021/08/31.", 0) == 0 || text.rfind("in TobrinTitle2021/08/31.", 0) == 0)
            << text;
        EXPECT_EQ(text.back(), ' ') << text;
    }
    EXPECT_STREQ(LocationText(Procedure::ReadFile), "in Pelmora2021/08/31.Word1.ReadFileToStringFSOLineWord ");
}

TEST(ProcedureTrap, ReportsEachFailingStepAndGoesOn)
{
    testing::RecordingReporter reporter;
    ProcedureTrap trap(reporter, Procedure::CountInMemory);
    std::vector<int> ran;
    // Both a Failure and a std::runtime_error reach the reporter with their message as the
    // description; step returns false when its body throws and true otherwise.
    EXPECT_FALSE(trap.step(100, [&] { throw Failure("first"); }));
    EXPECT_TRUE(trap.step(102, [&] { ran.push_back(102); }));
    EXPECT_FALSE(trap.step(104, [&] { throw std::runtime_error("second"); }));
    EXPECT_TRUE(trap.step(106, [&] { ran.push_back(106); }));

    // The steps after each failing one still ran, in their order.
    EXPECT_EQ(ran, (std::vector<int>{102, 106}));
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[0].description, "first");
    EXPECT_EQ(reporter.reports[0].line, 100);
    EXPECT_EQ(reporter.reports[1].description, "second");
    EXPECT_EQ(reporter.reports[1].line, 104);
    EXPECT_EQ(reporter.reports[1].procedure, Procedure::CountInMemory);
}

}  // namespace
}  // namespace quorvane
