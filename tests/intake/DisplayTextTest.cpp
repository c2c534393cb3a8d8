/*
 * Runs DisplayText over a table of byte strings and the one-line text each must give. UTF-8 passes
 * unchanged, and a name that isn't valid UTF-8 is read as Windows-1252. Every control character,
 * C1 ones included, becomes a visible escape, and a backslash is doubled so that a real backslash
 * can't be taken for an escape.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DisplayText.h"

namespace quorvane {
namespace {

struct ShownCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

// Lets gtest name a failing case by its name rather than print its raw bytes.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class DisplayTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DisplayTextTest, ShowsANameOnOneLineWithEveryControlCharacterVisible)
{
    EXPECT_EQ(DisplayText(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DisplayTextTest,
    ::testing::Values(
        ShownCase{"Utf8AsItIs", "/d/caf\xC3\xA9 \xE4\xB8\xAD.txt", "/d/caf\xC3\xA9 \xE4\xB8\xAD.txt"},
        ShownCase{"NotUtf8ReadAsWindows1252", "caf\xE9.txt", "caf\xC3\xA9.txt"},
        ShownCase{"Windows1252High", "\x80\x9F", "\xE2\x82\xAC\xC5\xB8"},
        ShownCase{"LineBreaks", "a\nb\rc.txt", "a\\nb\\rc.txt"},
        ShownCase{"Tab", "a\tb", "a\\tb"},
        ShownCase{"TerminalTitleSequence", "\x1b]2;TITLE\x07", "\\x1b]2;TITLE\\x07"},
        ShownCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        ShownCase{"C1ControlsInUtf8", "\xC2\x85\xC2\x9B[31m", "\\x85\\x9b[31m"},
        ShownCase{"FirstAfterC1Kept", "\xC2\xA0", "\xC2\xA0"},
        ShownCase{"UnassignedWindows1252ByteIsAC1Control", "a\x81\xE9", "a\\x81\xC3\xA9"},
        ShownCase{"ControlInANameThatIsNotUtf8", "caf\xE9\n", "caf\xC3\xA9\\n"},
        ShownCase{"BackslashDoubled", "a\\nb\\", "a\\\\nb\\\\"},
        ShownCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
