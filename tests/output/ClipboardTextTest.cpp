#include <gtest/gtest.h>

#include <vector>

#include "ClipboardText.h"
#include "RecordingProgress.h"
#include "ResultsFixture.h"
#include "RunCount.h"

namespace quorvane {
namespace {

using testing::FixtureRow;
using testing::MakeResults;
using testing::RecordingProgress;

// The text as the window gets it; every buffer asked for is kept, to see how many.
struct Copied {
    std::vector<std::u16string> buffers;
    bool finished = false;
};

Copied Copy(const ResultsTable& table, ProgressSink* progress = nullptr, const std::atomic<bool>* stop = nullptr)
{
    Copied copied;
    copied.buffers.reserve(4);  // so the handed-out buffers do not move
    copied.finished = WriteClipboardText(
        table,
        [&](std::size_t units) {
            // Marked, so a unit left unwritten shows.
            copied.buffers.emplace_back(units, u'#');
            return copied.buffers.back().data();
        },
        progress, stop);
    return copied;
}

struct ClipboardCase {
    const char* name;
    ResultsTable table;
    std::u16string text;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.name; }

class ClipboardTable : public ::testing::TestWithParam<ClipboardCase> {};

// The text fills exactly the one buffer asked for: it costs its own size once.
TEST_P(ClipboardTable, TextIsExactlyTheOneBufferAskedFor)
{
    const Copied copied = Copy(GetParam().table);
    EXPECT_TRUE(copied.finished);
    ASSERT_EQ(copied.buffers.size(), 1u);
    EXPECT_EQ(copied.buffers[0], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, ClipboardTable,
    ::testing::Values(
        // Widths 2 and 5; the last cell is neither padded nor followed by a tab.
        ClipboardCase{"two_rows_count_first",
                      MakeResults(Grouping::OneCount, Placement::CountBefore, {""}, {{0, 3, "apple"}, {0, 12, "kiwi"}}),
                      u"3 \tapple\r\n12\tkiwi\r\n"},
        ClipboardCase{"captions_do_not_widen",
                      MakeResults(Grouping::OneCount, Placement::CountBefore, {""}, {{0, 3, "ab"}},
                                  TotalCaption(CountMethod::InMemory, 3)),
                      u"3\tab\r\n"},
        ClipboardCase{"unchecked_rows_are_left_out_but_widen",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                                  {{0, 1, "a"}, {0, 2, "extraordinarily", false}}),
                      u"a              \t1\r\n"},
        // An empty last cell: its padding and the blanks before it go, the tab before it stays.
        ClipboardCase{"empty_last_cell",
                      MakeResults(Grouping::SeparateCounts, Placement::CountBefore, {"f.txt", "longer.txt"},
                                  {{0, 2, "x"}, {1, 10, ""}}),
                      u"f.txt     \t2 \tx\r\n"
                      u"longer.txt\t10\t\r\n"},
        // Widths count UTF-16 units: the emoji takes two.
        ClipboardCase{"utf16_widths",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""},
                                  {{0, 1, "\xF0\x9F\x98\x80"}, {0, 22, "abc"}}),
                      u"\U0001F600 \t1\r\nabc\t22\r\n"},
        ClipboardCase{"accented_label_and_word",
                      MakeResults(Grouping::SeparateCounts, Placement::CountAfter, {"caf\xC3\xA9.txt", "b.txt"},
                                  {{0, 1, "\xC3\xBC" "ber"}, {1, 2, "zebra"}}),
                      u"caf\u00E9.txt\t\u00FCber \t1\r\nb.txt   \tzebra\t2\r\n"},
        ClipboardCase{"every_row_unchecked_gives_empty_text",
                      MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "a", false}}), u""}));

TEST(ClipboardText, OnlyAnEmptyListLeavesTheClipboardAlone)
{
    EXPECT_FALSE(HasRowsToCopy(ResultsTable(Grouping::OneCount, Placement::CountBefore)));
    EXPECT_TRUE(HasRowsToCopy(MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, {{0, 1, "a", false}})));
}

std::vector<FixtureRow> ManyRows(std::size_t count)
{
    std::vector<FixtureRow> rows;
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({0, i, std::to_string(i) + "w"});
    return rows;
}

TEST(ClipboardText, ProgressRisesToAHundred)
{
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, ManyRows(20000));
    RecordingProgress progress;
    EXPECT_TRUE(Copy(table, &progress).finished);
    const std::vector<int>& seen = progress.values;
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(ClipboardText, ASetStopFlagEndsTheWritingEarly)
{
    const ResultsTable table = MakeResults(Grouping::OneCount, Placement::CountAfter, {""}, ManyRows(10));
    std::atomic<bool> stop{true};
    EXPECT_FALSE(Copy(table, nullptr, &stop).finished);
}

}  // namespace
}  // namespace quorvane
