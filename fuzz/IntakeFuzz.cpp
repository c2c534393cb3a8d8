// Arbitrary bytes through the whole intake path: the mark test, the choice between
// UTF-8 and Windows-1252, chunked decoding, splitting a file into pieces, and the
// streaming word rule. The last four bytes of an input (when present) steer chunk
// sizes, piece size and a second, forced encoding; the rest is the file.
//
// The checks lean on small reference routines written here, not on the engine's own
// helpers, so that one bug cannot hide itself on both sides of a comparison.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ByteOrderMark.h"
#include "LineReader.h"
#include "ReferenceWordRule.h"
#include "TextDecoder.h"
#include "TextFile.h"
#include "WordScanner.h"

namespace quorvane {
namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "intake_fuzz: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "  detail:");
        for (const unsigned char c : detail.substr(0, 200))
            std::fprintf(stderr, " %02X", c);
        std::fprintf(stderr, "\n");
    }
    std::abort();
}

void Check(bool holds, const char* what, std::string_view detail = {})
{
    if (!holds)
        Fail(what, detail);
}

// splitmix64: deterministic sizes from the steering bytes.
class Chunks {
public:
    explicit Chunks(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Mostly tiny pieces, so sequences get cut everywhere; now and then an empty or a big one.
    std::size_t size()
    {
        const std::uint64_t r = next();
        switch (r % 16) {
        case 0: return 0;
        case 1: return 64 + (r >> 8) % 4096;
        default: return 1 + (r >> 8) % 9;
        }
    }

private:
    std::uint64_t state_;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off tail.
bool IsStrictUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t cp;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        i += length;
    }
    return true;
}

std::size_t CodePoints(std::string_view utf8Text)
{
    return static_cast<std::size_t>(std::count_if(utf8Text.begin(), utf8Text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What a decoder must give in code points, where that follows from the byte count
// and the code units alone.
bool ExpectedCodePoints(TextEncoding encoding, std::string_view bytes, std::size_t& expected)
{
    const std::size_t n = bytes.size();
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    switch (encoding) {
    case TextEncoding::Windows1252: expected = n; return true;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: expected = (n + 3) / 4; return true;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool be = encoding == TextEncoding::Utf16BE;
        auto unit = [&](std::size_t i) { return be ? (b(i) << 8 | b(i + 1)) : (b(i + 1) << 8 | b(i)); };
        expected = n % 2;  // a dangling byte becomes one replacement
        for (std::size_t i = 0; i + 2 <= n; i += 2) {
            const int u = unit(i);
            if (u >= 0xD800 && u <= 0xDBFF && i + 4 <= n) {
                const int low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF)
                    i += 2;  // a pair is one code point
            }
            ++expected;
        }
        return true;
    }
    default: return false;
    }
}

// The mark table, written out again: first match wins, UTF-32 LE before UTF-16 LE.
TextEncoding ExpectedMark(std::string_view bytes, std::size_t& markLength)
{
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    const struct {
        std::string_view mark;
        TextEncoding encoding;
    } table[] = {
        {"\xFF\xFE\x00\x00"sv, TextEncoding::Utf32LE}, {"\x00\x00\xFE\xFF"sv, TextEncoding::Utf32BE},
        {"\xEF\xBB\xBF"sv, TextEncoding::Utf8Mark},     {"\xFF\xFE"sv, TextEncoding::Utf16LE},
        {"\xFE\xFF"sv, TextEncoding::Utf16BE},
    };
    for (const auto& row : table) {
        if (starts(row.mark)) {
            markLength = row.mark.size();
            return row.encoding;
        }
    }
    markLength = 0;
    return TextEncoding::Unsettled;
}

std::string DecodeOnce(TextEncoding encoding, std::string_view bytes)
{
    TextDecoder decoder(encoding);
    std::string out;
    decoder.decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), true, out);
    return out;
}

std::string DecodeInChunks(TextEncoding encoding, std::string_view bytes, Chunks& chunks)
{
    TextDecoder decoder(encoding);
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t take = std::min(chunks.size(), bytes.size() - at);
        decoder.decode(reinterpret_cast<const unsigned char*>(bytes.data()) + at, take, at + take == bytes.size(), out);
        at += take;
    } while (at < bytes.size());
    return out;
}

void CheckDecoding(TextEncoding encoding, std::string_view bytes, Chunks& chunks, const std::string& once)
{
    Check(IsStrictUtf8(once), "decoded text is not valid UTF-8", once);
    Check(DecodeInChunks(encoding, bytes, chunks) == once, "chunked decoding differs from one-shot decoding",
          bytes);
    std::size_t expected = 0;
    if (ExpectedCodePoints(encoding, bytes, expected))
        Check(CodePoints(once) == expected, "decoded text has the wrong number of code points", bytes);
}

// Lines cut at CR LF, LF or a lone CR, tabs turned into spaces; a final line end opens no
// empty line except in files marked UTF-8, and empty text is one empty line.
std::vector<std::string> ReferenceLines(std::string_view text, bool markedUtf8)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c == '\t' ? ' ' : c);
        }
    }
    const bool endsWithBreak = !text.empty() && (text.back() == '\r' || text.back() == '\n');
    if (endsWithBreak && !markedUtf8)
        lines.pop_back();
    return lines;
}

bool IsAsciiPunctuation(unsigned char c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

void CheckWord(std::string_view word, bool ignoreCase)
{
    Check(!word.empty(), "empty word");
    Check(IsStrictUtf8(word), "word is not valid UTF-8", word);
    for (const char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        Check(c != ' ' && c != '\t' && c != '\r' && c != '\n', "word holds a separator", word);
        Check(!IsAsciiPunctuation(c), "word holds ASCII punctuation", word);
        Check(!ignoreCase || c < 'A' || c > 'Z', "word kept an upper-case ASCII letter", word);
    }
}

std::vector<std::string> ScanInChunks(std::string_view text, bool ignoreCase, Chunks& chunks)
{
    std::vector<std::string> words;
    // The heads stand in for the word's first bytes in the counter's hash table.
    auto sink = [&](std::string_view w, std::uint64_t head0, std::uint64_t head1) {
        std::uint64_t expected[2] = {0, 0};
        std::memcpy(expected, w.data(), std::min<std::size_t>(w.size(), sizeof expected));
        Check(head0 == expected[0] && head1 == expected[1], "word heads differ from the word's first bytes", w);
        words.emplace_back(w);
    };
    WordScanner scanner(ignoreCase);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t take = std::min(chunks.size(), text.size() - at);
        scanner.feed(text.substr(at, take), sink);
        at += take;
    }
    scanner.finish(sink);
    return words;
}

std::vector<std::string> WordsLineByLine(const std::vector<std::string>& lines, bool ignoreCase)
{
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        for (std::string& w : WordsOfLine(line, ignoreCase))
            words.push_back(std::move(w));
    }
    return words;
}

// A memory-backed file, so the real reader runs without touching the disk.
class MemoryFile {
public:
    MemoryFile()
    {
        fd_ = ::memfd_create("quorvane-fuzz", 0);
        if (fd_ < 0)
            Fail("memfd_create failed");
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    const std::string& write(std::string_view bytes)
    {
        if (::ftruncate(fd_, 0) != 0 ||
            ::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            Fail("cannot write the memory file");
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// The bytes through a pipe, read once as they come, as standard input is. Only for
// inputs the pipe holds whole, so nothing needs to write while the reader reads.
std::string StreamThroughPipe(std::string_view bytes, TextEncoding expected, ReadBuffers& buffers)
{
    int ends[2];
    if (::pipe(ends) != 0)
        Fail("pipe failed");
    if (::write(ends[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        Fail("cannot write the pipe");
    ::close(ends[1]);
    std::string text;
    {
        TextFile stream("/proc/self/fd/" + std::to_string(ends[0]));
        stream.streamText(stream.wholeText(), buffers, [&](std::string_view chunk) { text.append(chunk); });
        Check(stream.encoding() == expected, "stream read in the wrong encoding", bytes);
    }
    ::close(ends[0]);
    return text;
}

std::string StreamRange(const std::string& path, TextEncoding resolved, TextRange range, ReadBuffers& buffers)
{
    TextFile piece(path);
    piece.adoptEncoding(resolved);
    std::string text;
    piece.streamText(range, buffers, [&](std::string_view chunk) { text.append(chunk); });
    return text;
}

void CheckPieces(const std::string& path, std::string_view bytes, TextFile& file, std::uint64_t pieceSize,
                 bool ignoreCase, const std::vector<std::string>& wholeWords, ReadBuffers& buffers,
                 Chunks& chunks)
{
    const TextRange whole = file.wholeText();
    const std::size_t unit = CodeUnitSize(file.encoding());
    const bool bigEndian = file.encoding() == TextEncoding::Utf16BE || file.encoding() == TextEncoding::Utf32BE;
    const std::vector<std::uint64_t> cuts = file.splitPoints(pieceSize);
    Check(cuts.size() >= 2 && cuts.front() == whole.begin && cuts.back() == whole.end,
          "split points do not span the text");
    for (std::size_t k = 1; k + 1 < cuts.size(); ++k) {
        const std::uint64_t cut = cuts[k];
        Check(cut > cuts[k - 1] && cut < whole.end, "split points out of order");
        Check((cut - whole.begin) % unit == 0, "split point inside a code unit");
        std::uint32_t before = 0;
        for (std::size_t b = 0; b < unit; ++b) {
            const auto byte = static_cast<unsigned char>(bytes[cut - unit + b]);
            before |= std::uint32_t(byte) << (8 * (bigEndian ? unit - 1 - b : b));
        }
        Check(before == ' ' || before == '\t' || before == '\r' || before == '\n',
              "split point not right after a separator");
    }

    std::vector<std::string> joined;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const std::string text = StreamRange(path, file.encoding(), {cuts[k], cuts[k + 1]}, buffers);
        for (std::string& w : ScanInChunks(text, ignoreCase, chunks))
            joined.push_back(std::move(w));
    }
    Check(joined == wholeWords, "words of the pieces differ from the words of the whole file", bytes);
}

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane;
    // Kept across inputs as a reader keeps them across files.
    static MemoryFile memoryFile;
    static ReadBuffers buffers;

    FuzzedDataProvider provider(data, size);
    const auto steering = provider.ConsumeIntegral<std::uint32_t>();
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    Chunks chunks(steering);

    // The mark test, against the table written out above.
    unsigned char first[4] = {};
    std::copy_n(bytes.begin(), std::min<std::size_t>(4, bytes.size()), first);
    const ByteOrderMark mark = ReadByteOrderMark(first, bytes.size());
    std::size_t markLength = 0;
    const TextEncoding marked = ExpectedMark(bytes, markLength);
    Check(mark.encoding == marked && mark.length == markLength, "mark test picked the wrong encoding", bytes);

    // The real reader on the bytes as a file.
    const std::string& path = memoryFile.write(bytes);
    TextFile file(path);
    Check(file.size() == bytes.size(), "file size differs");
    file.resolveEncoding(buffers);
    TextEncoding expected = marked;
    if (marked == TextEncoding::Unsettled)
        expected = IsStrictUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    Check(file.encoding() == expected, "file read in the wrong encoding", bytes);

    const std::string_view body = std::string_view(bytes).substr(markLength);
    const std::string once = DecodeOnce(expected, body);
    CheckDecoding(expected, body, chunks, once);
    if (expected == TextEncoding::Utf8)
        Check(once == body, "valid UTF-8 changed in decoding", bytes);
    std::string streamed;
    file.streamText(file.wholeText(), buffers, [&](std::string_view chunk) { streamed.append(chunk); });
    Check(streamed == once, "streamed file text differs from one-shot decoding", bytes);
    constexpr std::size_t kPipeHolds = 1 << 16;
    if (bytes.size() <= kPipeHolds)
        Check(StreamThroughPipe(bytes, expected, buffers) == once, "a stream's text differs from the file's", bytes);

    // Lines, and the streaming word rule against the rule applied line by line.
    const std::vector<std::string> lines = ReferenceLines(once, expected == TextEncoding::Utf8Mark);
    Check(SplitLines(once, expected) == lines, "lines differ from the reference line cutting", once);
    std::vector<std::string> wordsByCase[2];
    for (const bool ignoreCase : {false, true}) {
        const std::vector<std::string> stepByStep = WordsLineByLine(lines, ignoreCase);
        const std::vector<std::string> streamedWords = ScanInChunks(once, ignoreCase, chunks);
        Check(streamedWords == stepByStep, "streaming words differ from the rule applied line by line", once);
        for (const std::string& w : streamedWords)
            CheckWord(w, ignoreCase);
        wordsByCase[ignoreCase] = streamedWords;
    }
    // Lower-casing maps one code point to one code point, so it never splits or joins words.
    Check(wordsByCase[0].size() == wordsByCase[1].size(), "lower-casing changed the number of words", once);
    auto codePoints = [](std::string_view w) {
        return std::count_if(w.begin(), w.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    for (std::size_t i = 0; i < wordsByCase[0].size(); ++i)
        Check(codePoints(wordsByCase[0][i]) == codePoints(wordsByCase[1][i]), "lower-casing changed a word's length",
              wordsByCase[0][i]);

    // Cutting the file into pieces for parallel counting must not change its words.
    // Small pieces, but not so many that reopening the file for each one slows fuzzing down.
    const std::uint64_t pieceSize = std::max<std::uint64_t>(1 + (steering >> 8) % 48, bytes.size() / 24);
    const bool pieceCase = (steering >> 24) & 1;
    CheckPieces(path, bytes, file, pieceSize, pieceCase, wordsByCase[pieceCase], buffers, chunks);

    // Every decoder, not just the one the mark picks, on the raw bytes.
    static constexpr TextEncoding kForced[] = {
        TextEncoding::Utf8,    TextEncoding::Windows1252, TextEncoding::Utf8Mark, TextEncoding::Utf16LE,
        TextEncoding::Utf16BE, TextEncoding::Utf32LE,     TextEncoding::Utf32BE,
    };
    const TextEncoding forced = kForced[(steering >> 16) % std::size(kForced)];
    CheckDecoding(forced, bytes, chunks, DecodeOnce(forced, bytes));
    return 0;
}
