/*
 * Table-driven checks of MatchesFilePattern, which matches a file name against a pattern of * and
 * ?, ignoring case also outside ASCII. Each case runs as its own named test, so a failure names
 * the rule that broke.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "FileNamePattern.h"

namespace quorvane {
namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* file;
    bool matches;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class MatchesFilePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MatchesFilePatternTest, Matches)
{
    EXPECT_EQ(MatchesFilePattern(GetParam().pattern, GetParam().file), GetParam().matches);
}

// "*.*" matches names with no dot, several dots or a leading dot, while "*.txt" needs the dot; ?
// stands for one whole character even when it takes several bytes; a doubled dot must appear in
// the name; a byte that is not UTF-8 is matched by * but never equals a letter; the case names
// become test names, so they must stay unique and use only ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesFilePatternTest,
    ::testing::Values(
        PatternCase{"Extension", "*.txt", "notes.txt", true},
        PatternCase{"OtherExtension", "*.txt", "notes.htm", false},
        PatternCase{"LongerExtension", "*.txt", "notes.txt1", false},
        PatternCase{"CaseIgnoredInName", "*.txt", "NOTES.TXT", true},
        PatternCase{"CaseIgnoredInPattern", "*.TXT", "notes.txt", true},
        PatternCase{"CaseIgnoredBeyondAscii", "*.ТЕКСТ", "заметки.текст", true},
        PatternCase{"NoDotNoExtension", "*.txt", "txt", false},
        PatternCase{"AllMatchesNameWithoutDot", "*.*", "README", true},
        PatternCase{"AllMatchesDottedName", "*.*", "a.b.c", true},
        PatternCase{"AllMatchesLeadingDot", "*.*", ".profile", true},
        PatternCase{"QuestionIsOneCharacter", "*.t?t", "a.txt", true},
        PatternCase{"QuestionIsNotTwo", "*.t?t", "a.txxt", false},
        PatternCase{"QuestionIsOneMultibyteCharacter", "*.?", "a.文", true},
        PatternCase{"StarInsideExtension", "*.h*", "page.html", true},
        PatternCase{"DoubledDotFromTypedDot", "*..txt", "a.txt", false},
        PatternCase{"DoubledDotMatchesDoubledDot", "*..txt", "a..txt", true},
        PatternCase{"DoubledStar", "**.txt", "a.txt", true},
        PatternCase{"TrailingStarDotStarOnNameWithoutDot", "a*.*", "abc", true},
        PatternCase{"TrailingStarDotStarPrefixMustMatch", "a*.*", "bcd", false},
        PatternCase{"BrokenUtf8MatchedByStar", "*.txt", "a\xff.txt", true},
        PatternCase{"BrokenUtf8NotEqualToLetter", "a\xff.txt", "ab.txt", false}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
