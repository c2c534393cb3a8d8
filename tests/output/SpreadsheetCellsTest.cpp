/*
 * Pins down three cell-level helpers with tables of inputs and expected outputs. SheetNumber
 * decides whether a word may be stored as a numeric cell. EscapeCellText prepares text for a cell,
 * and WithoutEquals strips equals signs.
 */
#include <gtest/gtest.h>

#include "SpreadsheetCells.h"

namespace quorvane {
namespace {

struct NumberCase {
    const char* name;
    std::string value;
    std::optional<std::uint64_t> number;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class SheetNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SheetNumberTable, ValueIsANumberOnlyWhenItsDigitsSurvive)
{
    // In these cases a number comes back only for plain ASCII digits with no leading zero, except
    // "0" itself, and at most 15 digits. The largest accepted value is 999999999999999; sixteen
    // digits stay text.
    EXPECT_EQ(SheetNumber(GetParam().value), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SheetNumberTable,
    ::testing::Values(NumberCase{"zero", "0", 0}, NumberCase{"count", "12", 12},
                      NumberCase{"fifteen_digits", "999999999999999", 999999999999999ull},
                      NumberCase{"sixteen_digits_stay_text", "1000000000000000", std::nullopt},
                      NumberCase{"leading_zero_stays_text", "007", std::nullopt},
                      NumberCase{"empty", "", std::nullopt}, NumberCase{"letters", "12a", std::nullopt},
                      NumberCase{"sign", "-1", std::nullopt},
                      NumberCase{"fullwidth_digits", "\xEF\xBC\x91\xEF\xBC\x92", std::nullopt}));

struct EscapeCase {
    const char* name;
    std::string value;
    std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeTable : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTable, CellTextIsEscaped)
{
    // NUL becomes _x0000_. Text already shaped like _xHHHH_, with hex digits in either case, gets
    // its underscore written as _x005F_, so it reads back as typed. Near misses are left as they
    // are: a non-hex digit, too few digits, a capital X, or no closing underscore. Each broken
    // UTF-8 sequence becomes one replacement character.
    EXPECT_EQ(EscapeCellText(GetParam().value), GetParam().escaped);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cells, EscapeTable,
    ::testing::Values(
        EscapeCase{"plain", "caf\xC3\xA9 =1+1", "caf\xC3\xA9 =1+1"},
        // The writer escapes these itself, after it has measured the text.
        EscapeCase{"control_characters_stay", "a\x01\x0C\x1B" "b\t\r\n", "a\x01\x0C\x1B" "b\t\r\n"},
        EscapeCase{"nul", "a\0b"s, "a_x0000_b"},
        EscapeCase{"literal_escape_is_protected", "_x0041_ and _x00aF_", "_x005F_x0041_ and _x005F_x00aF_"},
        EscapeCase{"near_misses_stay", "_x004G_ _x41_ _X0041_ _x0041", "_x004G_ _x41_ _X0041_ _x0041"},
        EscapeCase{"xml_forbidden_code_points", "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", "_xFFFE__xFFFF_\xEF\xBF\xBD"},
        EscapeCase{"broken_utf8", "a\xFF" "b\xE6\x97", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"}));

TEST(SpreadsheetCells, EveryEqualsSignIsRemoved)
{
    // Every equals sign is removed, not only a leading one.
    EXPECT_EQ(WithoutEquals("=a==b="), "ab");
    EXPECT_EQ(WithoutEquals("plain"), "plain");
}

}  // namespace
}  // namespace quorvane
