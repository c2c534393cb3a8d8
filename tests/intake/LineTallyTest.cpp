/*
 * Checks that LineTally counts the lines of a text fed in parts. An unended last line counts, CR
 * LF is one end even when cut between parts, and lone CRs and LF CR are separate ends. Each case
 * is also tallied as two halves, split at every part boundary and joined with append, and must
 * give the same count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineTally.h"

namespace quorvane {
namespace {

struct TallyCase {
    const char* name;
    std::vector<std::string> parts;
    std::uint64_t lines;
};

void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.name; }

std::string Repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Each repeat holds one CR LF, one CR and one LF, so 20 repeats give 60 ends; the text ends with
// LF, so no open line adds one.
const std::string kMixed = Repeated("word\r\nx\ry\n", 20);  // three line ends each time

const TallyCase kTallyCases[] = {
    {"Nothing", {}, 0},
    {"EmptyPart", {""}, 0},
    {"OpenLine", {"a"}, 1},
    {"EndedLine", {"a\n"}, 1},
    {"OpenLastLine", {"a\nb"}, 2},
    {"OnlyLineEnd", {"\n"}, 1},
    {"CrLfIsOneEnd", {"\r\n"}, 1},
    {"LoneCrs", {"a\r\rb"}, 3},
    {"LfCrIsTwoEnds", {"a\n\rb"}, 3},
    {"CrLfCutBetweenParts", {"a\r", "\nb"}, 2},
    {"CrThenCrLfAcrossParts", {"a\r", "\r\n"}, 2},
    {"EmptyPartBetweenCrAndLf", {"\r", "", "\n"}, 1},
    {"CrAtTheVeryEnd", {"a", "\r"}, 1},
    {"LongMixed", {kMixed}, 60},
    {"LongMixedCutInBlocks", {kMixed.substr(0, 17), kMixed.substr(17, 33), kMixed.substr(50)}, 60},
    {"ManyEndsInOneBlockRun", {Repeated("\n", 5000) + Repeated("\r", 5000)}, 10000},
    {"CrLfAtEveryBlockEdge", {Repeated("abcdefghijklmn\r\n", 300)}, 300},
};

// Feeds the parts from index from up to, but not including, to into a fresh tally; an empty range
// gives a tally that has seen nothing.
LineTally Tally(const std::vector<std::string>& parts, std::size_t from, std::size_t to)
{
    LineTally tally;
    for (std::size_t p = from; p < to; ++p)
        tally.feed(parts[p]);
    return tally;
}

class LineTallies : public ::testing::TestWithParam<TallyCase> {};

TEST_P(LineTallies, CountTheLinesOfTheWholeText)
{
    const TallyCase& c = GetParam();
    EXPECT_EQ(Tally(c.parts, 0, c.parts.size()).lines(), c.lines);
    // Tallied apart and joined, at any part, as the pieces of a large file are.
    for (std::size_t cut = 0; cut <= c.parts.size(); ++cut) {
        // Cut 0 and cut size leave one half empty. CrLfCutBetweenParts cut at 1 puts the CR and
        // the LF in different tallies, and append must count them as one end.
        LineTally joined = Tally(c.parts, 0, cut);
        joined.append(Tally(c.parts, cut, c.parts.size()));
        EXPECT_EQ(joined.lines(), c.lines) << "joined at part " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineTallies, ::testing::ValuesIn(kTallyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
