#include <gtest/gtest.h>

#include <ostream>

#include "PathSlashes.h"

namespace quorvane {
namespace {

struct SlashCase {
    const char* name;
    const char* path;
    const char* expected;
};

void PrintTo(const SlashCase& c, std::ostream* os) { *os << c.name; }

class NormalizePathSlashesTest : public ::testing::TestWithParam<SlashCase> {};

TEST_P(NormalizePathSlashesTest, Normalizes)
{
    EXPECT_EQ(NormalizePathSlashes(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizePathSlashesTest,
    ::testing::Values(
        SlashCase{"CleanAbsolutePathUnchanged", "/home/ann/a.txt", "/home/ann/a.txt"},
        SlashCase{"JoinedWithDoubledSeparator", "/docs//a.txt", "/docs/a.txt"},
        SlashCase{"PairInTheMiddle", "/home//ann/a.txt", "/home/ann/a.txt"},
        SlashCase{"RunOfThreeBecomesTwo", "/home///a.txt", "/home//a.txt"},
        SlashCase{"RunOfFourBecomesTwo", "/home////a.txt", "/home//a.txt"},
        SlashCase{"RelativePath", "docs//a.txt", "docs/a.txt"},
        SlashCase{"TrailingPair", "/home/ann//", "/home/ann/"},
        SlashCase{"LeadingPairKept", "//server/share//a.txt", "//server/share/a.txt"},
        SlashCase{"ManyLeadingBecomeTwo", "/////server/a.txt", "//server/a.txt"},
        SlashCase{"OnlySeparators", "////", "//"},
        SlashCase{"JustAPair", "//", "//"},
        SlashCase{"SingleSeparator", "/", "/"},
        SlashCase{"Empty", "", ""},
        SlashCase{"NoSeparators", "a.txt", "a.txt"},
        SlashCase{"BackslashIsAnOrdinaryCharacter", "/a\\\\b", "/a\\\\b"},
        SlashCase{"Utf8NamesUntouched", "/данные//ελληνικά//中文.txt", "/данные/ελληνικά/中文.txt"}),
    [](const ::testing::TestParamInfo<SlashCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
