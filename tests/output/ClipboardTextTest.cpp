#include <gtest/gtest.h>

#include "ClipboardText.h"
#include "ResultsFixture.h"

namespace quorvane {
namespace {

using testing::FixtureRow;
using testing::MakeResults;

struct ClipboardCase {
    const char* name;
    ResultsTable table;
    std::string text;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.name; }

class ClipboardTable : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardTable, TextIsExactly)
{
    EXPECT_EQ(ClipboardText(GetParam().table), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, ClipboardTable,
    ::testing::Values(
        // Widths 2 and 5; the last cell is neither padded nor followed by a tab.
        ClipboardCase{"two_rows_count_first",
                      MakeResults(Grouping::OneCount, Placement::CountBefore, {""}, {{0, 3, "apple"}, {0, 12, "kiwi"}}),
                      "3 \tapple\r\n12\tkiwi\r\n"},
        ClipboardCase{"captions_do_not_widen",
                      MakeResults(Grouping::OneCount, Placement::CountBefore, {""}, {{0, 3, "ab"}},
                                  TextMethodCaption(3)),
                      "3\tab\r\n"},
        ClipboardCase{"unchecked_rows_are_left_out_but_widen",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                                  {{0, 1, "a"}, {0, 2, "extraordinarily", false}}),
                      "a              \t1\r\n"},
        // An empty last cell: its padding and the blanks before it go, the tab before it stays.
        ClipboardCase{"empty_last_cell",
                      MakeResults(Grouping::SeparateCounts, Placement::CountBefore, {"f.txt", "longer.txt"},
                                  {{0, 2, "x"}, {1, 10, ""}}),
                      "f.txt     \t2 \tx\r\n"
                      "longer.txt\t10\t\r\n"},
        // Widths count UTF-16 units: the emoji takes two.
        ClipboardCase{"utf16_widths",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                                  {{0, 1, "\xF0\x9F\x98\x80"}, {0, 22, "abc"}}),
                      "\xF0\x9F\x98\x80 \t1\r\nabc\t22\r\n"},
        ClipboardCase{"every_row_unchecked_gives_empty_text",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "a", false}}), ""}));

TEST(ClipboardText, OnlyAnEmptyListLeavesTheClipboardAlone)
{
    EXPECT_FALSE(HasRowsToCopy(ResultsTable(Grouping::OneCount, Placement::CountBefore)));
    EXPECT_TRUE(HasRowsToCopy(MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "a", false}})));
}

}  // namespace
}  // namespace quorvane
