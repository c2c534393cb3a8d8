/*
 * Tests how text files are decoded and split into lines. Encode builds the bytes of a UTF-8 string
 * in each supported encoding, adding the mark that UTF-16 and UTF-32 need. The parameterised tests
 * write those bytes to a file and expect ReadFileLines, and TextFile's at-once read, to give back
 * the same text. Further tests cover SplitLines, TextDecoder's replacement of malformed input and
 * its independence from chunk boundaries, how TextFile settles unmarked files and decides to read
 * at once, how it reports unreadable files, and split points that land after separators.
 */
#include <gtest/gtest.h>

#include <random>

#include "LineReader.h"
#include "TempDir.h"
#include "TextDecoder.h"
#include "TextFile.h"

namespace quorvane {
namespace {

using testing::RecordingReporter;
using testing::TempDir;

// Decodes UTF-8 to code points, taking each sequence's length from its lead byte. It assumes
// well-formed input, so it is fed only the test's own literals. For é (C3 A9), the lead byte gives
// n = 2 and keeps C3 & 0x1F = 3, and then 3 << 6 | 0x29 = 0xE9.
std::u32string FromUtf8(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string Encode(const std::string& utf8Text, TextEncoding encoding)
{
    std::string out;
    // Writes one 16-bit unit, with the high byte first when be is set and the low byte first
    // otherwise.
    auto put16 = [&](char16_t u, bool be) {
        out += static_cast<char>(be ? u >> 8 : u & 0xFF);
        out += static_cast<char>(be ? u & 0xFF : u >> 8);
    };
    // k counts output positions, so big-endian output takes the shifts 24, 16, 8, 0 and
    // little-endian the reverse.
    auto put32 = [&](char32_t u, bool be) {
        for (int k = 0; k < 4; ++k)
            out += static_cast<char>(u >> (8 * (be ? 3 - k : k)));
    };
    const bool be = encoding == TextEncoding::Utf16BE || encoding == TextEncoding::Utf32BE;
    switch (encoding) {
    case TextEncoding::Utf8: return utf8Text;
    case TextEncoding::Utf8Mark: return "\xEF\xBB\xBF" + utf8Text;
    case TextEncoding::Windows1252:
        // € and ’ are mapped to their own bytes, and any other code point is cut to its low byte.
        for (const char32_t cp : FromUtf8(utf8Text)) {
            if (cp == 0x20AC)
                out += '\x80';
            else if (cp == 0x2019)
                out += '\x92';
            else
                out += static_cast<char>(cp);  // Latin-1 range
        }
        return out;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        put16(0xFEFF, be);
        for (const char32_t cp : FromUtf8(utf8Text)) {
            // A code point above U+FFFF becomes a surrogate pair. For U+1F600, cp - 0x10000 =
            // 0xF600, which gives a high unit of D800 + 0x3D = D83D and a low unit of DC00 + 0x200
            // = DE00.
            if (cp >= 0x10000) {
                put16(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)), be);
                put16(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)), be);
            } else {
                put16(static_cast<char16_t>(cp), be);
            }
        }
        return out;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE:
        put32(0xFEFF, be);
        for (const char32_t cp : FromUtf8(utf8Text))
            put32(cp, be);
        return out;
    default: return utf8Text;
    }
}

const char* EncodingName(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Utf8: return "utf8";
    case TextEncoding::Utf8Mark: return "utf8_mark";
    case TextEncoding::Windows1252: return "windows1252";
    case TextEncoding::Utf16LE: return "utf16le";
    case TextEncoding::Utf16BE: return "utf16be";
    case TextEncoding::Utf32LE: return "utf32le";
    case TextEncoding::Utf32BE: return "utf32be";
    default: return "ansi";
    }
}

struct EncodedCase {
    TextEncoding encoding;
    const char* lineEnd;
};

void PrintTo(const EncodedCase& c, std::ostream* os) { *os << EncodingName(c.encoding); }

class SameTextAnyEncoding : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(SameTextAnyEncoding, ReadsTheSameLines)
{
    const auto [encoding, end] = GetParam();
    // The Cyrillic, CJK and emoji text does not fit in Windows-1252, so that encoding gets its own
    // lines.
    const bool latin = encoding == TextEncoding::Windows1252;
    const std::vector<std::string> lines = latin
        ? std::vector<std::string>{"Café\tcrème €5", "", "it’s naïve"}
        : std::vector<std::string>{"Straße STRASSE\tМосква", "", "😀 日本 the The"};
    std::string text;
    for (const auto& line : lines)
        text += line + end;

    TempDir dir;
    RecordingReporter reporter;
    const std::string path = dir.write("sample.txt", Encode(text, encoding));
    const std::vector<std::string> read = ReadFileLines(path, reporter);

    std::vector<std::string> expected;
    // Tabs are expected to come back as single spaces.
    for (std::string line : lines) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        expected.push_back(line);
    }
    if (encoding == TextEncoding::Utf8Mark)
        expected.push_back("");  // a marked UTF-8 file reads a last empty line after its final line end
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(reporter.reports.empty());
}

// A small file read at once gives exactly the text, and the encoding, of streaming it.
TEST_P(SameTextAnyEncoding, SmallFileReadAtOnceIsTheStreamedText)
{
    const auto [encoding, end] = GetParam();
    const std::string text = std::string(encoding == TextEncoding::Windows1252 ? "Café €5" : "Straße 😀") + end + "x";
    TempDir dir;
    const std::string path = dir.write("small.txt", Encode(text, encoding));

    ReadBuffers buffers;
    TextFile streamed(path);
    std::string expected;
    // The expected text comes from streaming the whole file, so the at-once read is compared with
    // the streamed text rather than with the source text.
    streamed.streamText(streamed.wholeText(), buffers, [&](std::string_view t) { expected.append(t); });

    TextFile small(path);
    const auto read = small.smallText(buffers);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(*read), expected);
    EXPECT_EQ(small.encoding(), streamed.encoding());
}

std::vector<EncodedCase> AllEncodingsAndLineEnds()
{
    std::vector<EncodedCase> cases;
    // Each of the seven encodings is paired with LF, CRLF and a lone CR, which gives 21 cases.
    for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8Mark, TextEncoding::Windows1252,
                                 TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf32LE,
                                 TextEncoding::Utf32BE}) {
        for (const char* end : {"\n", "\r\n", "\r"})
            cases.push_back({e, end});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Encodings, SameTextAnyEncoding, ::testing::ValuesIn(AllEncodingsAndLineEnds()),
                         [](const auto& info) {
                             const std::string end = info.param.lineEnd;
                             return std::string(EncodingName(info.param.encoding)) + "_"
                                 + (end == "\n" ? "lf" : end == "\r\n" ? "crlf" : "cr");
                         });

TEST(LineSplitting, FollowsTheLineEndsOfEachMode)
{
    // Empty input is one empty line. A trailing LF ends the last line in Utf8 mode, while Utf8Mark
    // turns a trailing CRLF into an extra empty line. Two CRs are two line ends, and tabs become
    // spaces.
    EXPECT_EQ(SplitLines("", TextEncoding::Utf8), std::vector<std::string>{""});
    EXPECT_EQ(SplitLines("a\n", TextEncoding::Utf8), std::vector<std::string>{"a"});
    EXPECT_EQ(SplitLines("a\r\n", TextEncoding::Utf8Mark), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitLines("a\r\rb", TextEncoding::Utf8), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\t\tb\n\nc", TextEncoding::Utf16LE), (std::vector<std::string>{"a  b", "", "c"}));
}

TEST(Decoding, MalformedInputBecomesReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        std::string text;
        std::uint64_t invalid;  // sequences replaced
    };
    // The decoder is given the encoding directly, so the Utf8Mark cases carry no mark bytes.
    // invalid counts replaced sequences, not bytes: the C3 followed by ( and the lone FF give two.
    const std::vector<Case> cases = {
        {TextEncoding::Utf16LE, std::string("a\0b", 3), "a" + fffd, 1},              // odd length
        {TextEncoding::Utf16LE, std::string("\x00\xD8" "a\0", 4), fffd + "a", 1},     // lone high surrogate
        {TextEncoding::Utf16BE, std::string("\xDC\x00\x00z", 4), fffd + "z", 1},      // lone low surrogate
        {TextEncoding::Utf32LE, std::string("\x00\x00\x11\x00", 4), fffd, 1},          // above U+10FFFF
        {TextEncoding::Utf32BE, std::string("\0\0\xD8\0\0\0\0z\0", 9), fffd + "z" + fffd, 2},  // surrogate, short tail
        {TextEncoding::Utf8Mark, "a\xC3(\xFF" "b", "a" + fffd + "(" + fffd + "b", 2},
        {TextEncoding::Utf8Mark, "\xE2\x82", fffd, 1},                                 // cut off at the end
        {TextEncoding::Utf8Mark, std::string("x\0y", 3), std::string("x\0y", 3), 0},   // NUL is text
        {TextEncoding::Windows1252, "caf\xE9 \x81", "caf\xC3\xA9 \xC2\x81", 0},       // every byte is a character
    };
    for (const Case& c : cases) {
        std::string whole;
        TextDecoder decoder(c.encoding);
        // true marks the final chunk, so an incomplete sequence at the end is replaced instead of
        // being held back.
        decoder.decode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), true, whole);
        EXPECT_EQ(whole, c.text) << EncodingName(c.encoding);
        EXPECT_EQ(decoder.invalid(), c.invalid) << EncodingName(c.encoding);
    }
}

TEST(Decoding, ChunkBoundariesDoNotChangeTheText)
{
    // The fixed seed keeps the random chunking the same on every run.
    std::mt19937 random(7);
    for (const TextEncoding e : {TextEncoding::Utf8Mark, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                 TextEncoding::Utf32BE, TextEncoding::Windows1252}) {
        // Two extra bytes end the input with something the encoder did not write, so the decoder's
        // handling of that tail is compared across chunkings too.
        const std::string bytes = Encode("Grüße 😀 Москва\r\nend", e) + "\xC3\xD8";
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        std::string whole;
        TextDecoder wholeDecoder(e);
        wholeDecoder.decode(data, bytes.size(), true, whole);
        for (int trial = 0; trial < 50; ++trial) {
            TextDecoder decoder(e);
            std::string pieces;
            for (std::size_t at = 0; at < bytes.size();) {
                // Chunks are 0 to 3 bytes long, so some calls add nothing. Only the call that
                // reaches the last byte is flagged final, and that call always carries at least
                // one byte.
                const std::size_t n = std::min<std::size_t>(random() % 4, bytes.size() - at);
                decoder.decode(data + at, n, at + n == bytes.size(), pieces);
                at += n;
            }
            ASSERT_EQ(pieces, whole) << EncodingName(e) << " trial " << trial;
            // A sequence cut by a chunk's end is finished by the next, not replaced.
            ASSERT_EQ(decoder.invalid(), wholeDecoder.invalid()) << EncodingName(e) << " trial " << trial;
        }
    }
}

TEST(TextFileReading, FileWithoutMarkIsUtf8OnlyWhenEveryByteIsValid)
{
    TempDir dir;
    ReadBuffers buffers;
    // C3 AF form a valid two-byte sequence, so the unmarked file is taken as UTF-8.
    TextFile valid(dir.write("valid.txt", "na\xC3\xAFve"));
    valid.resolveEncoding(buffers);
    EXPECT_EQ(valid.encoding(), TextEncoding::Utf8);

    // One stray byte far past the first chunk makes the whole file Windows-1252.
    std::string big(TextFile::kChunkSize + 100, 'a');
    // E9 is a lead byte with nothing after it, so the file fails UTF-8 validation.
    big.back() = '\xE9';
    TextFile invalid(dir.write("latin.txt", big));
    invalid.resolveEncoding(buffers);
    EXPECT_EQ(invalid.encoding(), TextEncoding::Windows1252);

    // A valid sequence across the chunk boundary keeps the file UTF-8.
    std::string straddle(TextFile::kChunkSize - 1, 'a');
    // C3 lands as the chunk's last byte and A9 as the next chunk's first, which checks that
    // validation carries a sequence across chunks.
    straddle += "\xC3\xA9";
    TextFile across(dir.write("across.txt", straddle));
    across.resolveEncoding(buffers);
    EXPECT_EQ(across.encoding(), TextEncoding::Utf8);
}

TEST(TextFileReading, OnlyAFileSmallerThanAChunkIsReadAtOnce)
{
    TempDir dir;
    ReadBuffers buffers;
    // The bound is strict: kChunkSize - 1 bytes come back whole, while exactly kChunkSize bytes
    // make smallText return nothing.
    TextFile below(dir.write("below.txt", std::string(TextFile::kChunkSize - 1, 'a')));
    const auto whole = below.smallText(buffers);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), TextFile::kChunkSize - 1);
    TextFile chunk(dir.write("chunk.txt", std::string(TextFile::kChunkSize, 'a')));
    EXPECT_FALSE(chunk.smallText(buffers).has_value());

    // A file that grew since it was opened is streamed, so none of it is left out.
    const std::string path = dir.write("growing.txt", "short");
    TextFile growing(path);
    dir.write("growing.txt", std::string(TextFile::kChunkSize + 10, 'b'));
    EXPECT_FALSE(growing.smallText(buffers).has_value());
}

TEST(TextFileReading, UnreadableFileIsReportedOnceAndGivesNoLines)
{
    TempDir dir;
    RecordingReporter reporter;
    const std::string gone = (dir.path() / "deleted.txt").string();
    EXPECT_TRUE(ReadFileLines(gone, reporter).empty());
    // A folder cannot be read as a file, so it gives a second report. Only the first report's
    // contents are checked.
    EXPECT_TRUE(ReadFileLines(dir.path().string(), reporter).empty());  // a folder
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[0].procedure, Procedure::ReadFile);
    EXPECT_NE(reporter.reports[0].description.find("deleted.txt"), std::string::npos);
}

TEST(TextFileReading, SplitPointsFallRightAfterSeparators)
{
    TempDir dir;
    ReadBuffers buffers;
    for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16BE, TextEncoding::Utf32LE}) {
        std::string text;
        for (int i = 0; i < 4000; ++i)
            text += "wörd" + std::to_string(i) + (i % 7 ? " " : "\r\n");
        TextFile file(dir.write("split.txt", Encode(text, e)));
        file.resolveEncoding(buffers);
        // The first cut is where the text begins, which can be after a mark, and the last cut is
        // kToTheEnd.
        const std::vector<std::uint64_t> cuts = file.splitPoints(1000);
        ASSERT_GT(cuts.size(), 10u) << EncodingName(e);
        EXPECT_EQ(cuts.front(), file.wholeText().begin);
        EXPECT_EQ(cuts.back(), TextFile::kToTheEnd);

        std::string joined;
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            std::string piece;
            file.streamText({cuts[k], cuts[k + 1]}, buffers, [&](std::string_view t) { piece.append(t); });
            // The final piece is exempt because it simply ends where the text does.
            if (k + 2 < cuts.size()) {
                const char last = piece.back();
                EXPECT_TRUE(last == ' ' || last == '\r' || last == '\n') << EncodingName(e) << " piece " << k;
            }
            joined += piece;
        }
        // Joining the pieces must rebuild the text exactly, so no bytes are lost or doubled at a
        // cut.
        EXPECT_EQ(joined, text) << EncodingName(e);
    }
}

}  // namespace
}  // namespace quorvane
