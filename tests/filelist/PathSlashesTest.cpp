/*
 * Table-driven tests for two path helpers. NormalizePathSlashes is expected to collapse doubled
 * separators while keeping a leading pair. AbsolutePath is expected to join a relative path to the
 * current folder and resolve dot steps. Each case is a named struct, and its name also labels the
 * generated test. The AbsolutePath fixture changes the process's current folder in SetUp and
 * restores it in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "PathSlashes.h"
#include "TempDir.h"

namespace quorvane {
namespace {

struct SlashCase {
    const char* name;
    const char* path;
    const char* expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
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

struct AbsoluteCase {
    const char* name;
    const char* path;
    const char* expected;  // below the current folder "/work/here"
};

void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << c.name; }

class AbsolutePathTest : public ::testing::TestWithParam<AbsoluteCase> {
protected:
    void SetUp() override
    {
        // The cases assume the current folder ends in work/here, so they can step up to work with
        // "..".
        std::filesystem::create_directories(dir.path() / "work/here");
        std::filesystem::current_path(dir.path() / "work/here");
    }
    void TearDown() override { std::filesystem::current_path(start); }

    // This is initialised when the fixture is built, before SetUp changes the current folder, so
    // TearDown can restore it.
    const std::filesystem::path start = std::filesystem::current_path();
    testing::TempDir dir;
};

TEST_P(AbsolutePathTest, JoinsTheCurrentFolderByText)
{
    const std::string root = dir.path().string();
    const std::string expected = GetParam().expected;
    // Expected texts that start with /work are relative to the temporary root and get it prefixed.
    // The others, such as /etc/hosts, /srv/a.txt or the empty result, are compared as they are.
    EXPECT_EQ(AbsolutePath(GetParam().path), expected.starts_with("/work") ? root + expected : expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsolutePathTest,
    ::testing::Values(AbsoluteCase{"RelativeName", "a.txt", "/work/here/a.txt"},
                      AbsoluteCase{"DotSteps", "./x/../b.txt", "/work/here/b.txt"},
                      AbsoluteCase{"UpAndOver", "../there/c.txt", "/work/there/c.txt"},
                      AbsoluteCase{"AbsoluteKept", "/etc/hosts", "/etc/hosts"},
                      AbsoluteCase{"DoubledSeparators", "//srv//a.txt", "/srv/a.txt"},
                      AbsoluteCase{"FolderKeepsItsSeparator", "sub/", "/work/here/sub/"},
                      AbsoluteCase{"NotUtf8", "caf\xE9.txt", "/work/here/caf\xE9.txt"},
                      AbsoluteCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<AbsoluteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
