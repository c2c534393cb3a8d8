/*
 * Checks EncodeWithKey and DecodeWithKey. They shift each byte up or down by the matching key byte
 * modulo 256 and restart the key when it runs out, so decoding with the same key undoes encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "KeyScramble.h"
#include "SampleFiles.h"

namespace quorvane {
namespace {

TEST(KeyScramble, ShiftsEachByteByTheKeyByteInStep)
{
    // 'a' (97) + 'l' (108) = 205; 'b' (98) + 'a' (97) = 195; the key restarts after 8.
    EXPECT_EQ(EncodeWithKey("ab", kSampleRecordKey), "\xCD\xC3");
    EXPECT_EQ(EncodeWithKey("aaaaaaaaa", kSampleRecordKey).substr(8), "\xCD");
    // 200 + 108 = 308 wraps to 53 ('5'); 'A' (65) - 108 wraps to 212.
    EXPECT_EQ(EncodeWithKey("\xC8", kSampleRecordKey), "5");
    EXPECT_EQ(DecodeWithKey("A", kSampleRecordKey), "\xD4");
}

TEST(KeyScramble, EveryCodeAtEveryKeyPositionRoundTripsAndNeverBecomesZero)
{
    std::string text;
    // Each 255-byte run starts one key position earlier (255 mod 8 is 7), so across eight runs
    // every code meets every key position.
    for (int repeat = 0; repeat < 8; ++repeat)
        for (int c = 1; c <= 255; ++c)
            text.push_back(static_cast<char>(c));
    const std::string encoded = EncodeWithKey(text, kSampleRecordKey);
    ASSERT_EQ(encoded.size(), text.size());
    EXPECT_EQ(encoded.find('\0'), std::string::npos);
    EXPECT_EQ(DecodeWithKey(encoded, kSampleRecordKey), text);
}

TEST(KeyScramble, Utf8PathsRoundTrip)
{
    const std::string paths = "/opt/квартира/Samples/ελληνικά.txt|/opt/中文/Samples/a b.htm";
    EXPECT_EQ(DecodeWithKey(EncodeWithKey(paths, kSampleRecordKey), kSampleRecordKey), paths);
}

TEST(KeyScramble, EmptyTextOrKey)
{
    EXPECT_EQ(EncodeWithKey("", kSampleRecordKey), "");
    // An empty key leaves the text unchanged in both directions.
    EXPECT_EQ(EncodeWithKey("abc", ""), "abc");
    EXPECT_EQ(DecodeWithKey("abc", ""), "abc");
}

}  // namespace
}  // namespace quorvane
