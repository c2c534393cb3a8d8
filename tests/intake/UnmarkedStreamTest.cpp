#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnmarkedStream.h"

namespace quorvane {
namespace {

struct StreamCase {
    const char* name;
    std::vector<std::string> chunks;
    std::string text;
    TextEncoding encoding;
    std::uint64_t invalid = 0;  // stray bytes read as Windows-1252 in a stream taken as UTF-8
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// Held bytes after which a stream is taken as UTF-8: small, to show the cases.
constexpr std::size_t kHold = 8;

const StreamCase kStreamCases[] = {
    {"Empty", {}, "", TextEncoding::Utf8},
    {"Ascii", {"pear ", "apple"}, "pear apple", TextEncoding::Utf8},
    {"Utf8", {"caf\xC3\xA9 ok"}, "caf\xC3\xA9 ok", TextEncoding::Utf8},
    {"CharacterCutBetweenChunks", {"caf\xC3", "\xA9"}, "caf\xC3\xA9", TextEncoding::Utf8},
    {"Windows1252", {"caf\xE9 ok"}, "caf\xC3\xA9 ok", TextEncoding::Windows1252},
    // Decided by the whole stream, as for a file: the earlier UTF-8 is Windows-1252 too.
    {"NotUtf8WithinTheHold", {"\xC3\xA9", " x\xE9"}, "\xC3\x83\xC2\xA9 x\xC3\xA9", TextEncoding::Windows1252},
    {"CharacterCutByTheEnd", {"ok \xC3"}, "ok \xC3\x83", TextEncoding::Windows1252},
    // Held long enough: taken as UTF-8, and a later stray byte is its Windows-1252 character.
    {"NotUtf8AfterTheHold", {"\xC3\xA9 long text", " \xE9"}, "\xC3\xA9 long text \xC3\xA9", TextEncoding::MostlyUtf8,
     1},
    {"NotUtf8RightAfterTheHold", {"\xC3\xA9 123456\xE9"}, "\xC3\xA9 123456\xC3\xA9", TextEncoding::MostlyUtf8, 1},
    {"CharacterCutByTheHold", {"\xC3\xA9 1234\xE2\x82", "\xAC \xE9"}, "\xC3\xA9 1234\xE2\x82\xAC \xC3\xA9",
     TextEncoding::MostlyUtf8, 1},
    {"TwoStrayBytesAfterTheHold", {"\xC3\xA9 long text", " \xE9\xE9 \xFF"}, "\xC3\xA9 long text \xC3\xA9\xC3\xA9 \xC3\xBF",
     TextEncoding::MostlyUtf8, 3},
};

class UnmarkedStreamText : public ::testing::TestWithParam<StreamCase> {};

TEST_P(UnmarkedStreamText, SettlesAsTheBytesCome)
{
    const StreamCase& c = GetParam();
    UnmarkedStream stream(kHold);
    std::string text;
    const auto out = [&](std::string_view t) { text.append(t); };
    for (const std::string& chunk : c.chunks)
        stream.decode(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(), false, out);
    const unsigned char none[1] = {};
    stream.decode(none, 0, true, out);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(stream.encoding(), c.encoding);
    EXPECT_EQ(stream.invalid(), c.invalid);
}

INSTANTIATE_TEST_SUITE_P(Streams, UnmarkedStreamText, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnmarkedStream, PassesAsciiOnAtOnce)
{
    UnmarkedStream stream(kHold);
    std::string text;
    const std::string chunk = "plain words \xC3";
    stream.decode(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(), false,
                  [&](std::string_view t) { text.append(t); });
    EXPECT_EQ(text, "plain words ");
    EXPECT_EQ(stream.encoding(), TextEncoding::Unsettled);
}

}  // namespace
}  // namespace quorvane
