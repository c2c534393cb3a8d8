/*
 * Table tests for ReadByteOrderMark, which takes up to four leading bytes and the file's length
 * and settles the encoding from the mark those bytes begin with. Each case gives the expected
 * encoding, whether that encoding has code units wider than a byte, and whether it is marked
 * UTF-8. Input with no complete mark stays Unsettled.
 */
#include <gtest/gtest.h>

#include "ByteOrderMark.h"

namespace quorvane {
namespace {

struct MarkCase {
    const char* name;
    std::vector<unsigned char> bytes;
    bool unicode;
    bool utf8;
    TextEncoding encoding;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkTestTable : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTestTable, DecidesByTheFirstMatchingMark)
{
    const MarkCase& c = GetParam();
    // The array is zero-filled so a short file leaves defined bytes after its end. The true size
    // passed alongside tells the reader how many of the bytes count.
    unsigned char first[4] = {};
    for (std::size_t i = 0; i < c.bytes.size() && i < 4; ++i)
        first[i] = c.bytes[i];
    const ByteOrderMark mark = ReadByteOrderMark(first, c.bytes.size());
    EXPECT_EQ(CodeUnitSize(mark.encoding) > 1, c.unicode);
    EXPECT_EQ(mark.encoding == TextEncoding::Utf8Mark, c.utf8);
    EXPECT_EQ(mark.encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkTestTable,
    ::testing::Values(
        MarkCase{"empty", {}, false, false, TextEncoding::Unsettled},
        MarkCase{"only_FF_FE", {0xFF, 0xFE}, true, false, TextEncoding::Utf16LE},
        MarkCase{"only_FF_FE_00_00_is_utf32", {0xFF, 0xFE, 0x00, 0x00}, true, false, TextEncoding::Utf32LE},
        MarkCase{"utf32_be", {0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, 'a'}, true, false, TextEncoding::Utf32BE},
        MarkCase{"utf16_le", {0xFF, 0xFE, 'a', 0}, true, false, TextEncoding::Utf16LE},
        MarkCase{"utf16_be", {0xFE, 0xFF, 0, 'a'}, true, false, TextEncoding::Utf16BE},
        MarkCase{"utf8", {0xEF, 0xBB, 0xBF, 'a'}, false, true, TextEncoding::Utf8Mark},
        MarkCase{"utf8_mark_alone", {0xEF, 0xBB, 0xBF}, false, true, TextEncoding::Utf8Mark},
        MarkCase{"half_utf8_mark", {0xEF, 0xBB}, false, false, TextEncoding::Unsettled},
        MarkCase{"single_FF", {0xFF}, false, false, TextEncoding::Unsettled},
        MarkCase{"plain", {'a', 'b', 'c', 'd'}, false, false, TextEncoding::Unsettled}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
