/*
 * Checks that Utf16TextLength and WriteUtf16 agree with each other and with a table of UTF-8 texts
 * paired with the UTF-16 units each must become. Every case is measured, then written into a
 * buffer one unit longer than expected, so the test sees the end pointer WriteUtf16 returns and
 * that it writes nothing past the counted units.
 */
#include <gtest/gtest.h>

#include "Utf16Text.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

struct Utf16Case {
    const char* name;
    std::string text;
    std::u16string units;
};

// Lets gtest name each failing case by its name rather than by dumping its bytes.
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16Table : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Table, MeasuresAndWritesTheSameUnits)
{
    const Utf16Case& c = GetParam();
    EXPECT_EQ(Utf16TextLength(c.text), c.units.size());
    // The extra '#' is a sentinel: it must still be there after writing, so an overrun by one unit
    // fails the comparison below.
    std::u16string written(c.units.size() + 1, u'#');
    EXPECT_EQ(WriteUtf16(c.text, written.data()), written.data() + c.units.size());
    EXPECT_EQ(written, c.units + u"#");
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf16Table,
    ::testing::Values(Utf16Case{"empty", "", u""}, Utf16Case{"ascii", "kiwi", u"kiwi"},
                      Utf16Case{"control_characters_count_once", "\x01\x02\0"s, u"\x01\x02\0"s},
                      Utf16Case{"literal_escape_counts_as_typed", "_x0041_", u"_x0041_"},
                      Utf16Case{"two_and_three_bytes", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
                      Utf16Case{"emoji_take_two_units", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
                      Utf16Case{"broken_sequences_become_one_replacement_each", "a\xFF\x80" "b\xE6\x97",
                                u"a\uFFFD\uFFFDb\uFFFD"}));

}  // namespace
}  // namespace quorvane
