#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ByteOrderMark.h"
#include "ErrorReport.h"
#include "LineTally.h"
#include "StopFlag.h"

namespace quorvane {

// Buffers one reader reuses from file to file, so streaming allocates nothing per file.
struct ReadBuffers {
    std::vector<unsigned char> raw;
    std::string decoded;
};

// Bytes [begin, end) of a file's text (after its mark) in a known encoding.
struct TextRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// What reading a file's text found, for the input report.
struct TextReading {
    std::uint64_t bytes = 0;    // bytes of the file read as text, its mark included when read with it
    std::uint64_t invalid = 0;  // sequences not valid in the encoding (see TextDecoder::invalid)
    LineTally lines;            // only for a file asked to tallyLines()

    // This range's reading followed by the next range's.
    void append(const TextReading& next)
    {
        bytes += next.bytes;
        invalid += next.invalid;
        lines.append(next.lines);
    }
};

// An open input file: its size, its encoding by mark (and, without a mark, by whether
// its bytes are valid UTF-8), and its text streamed in chunks of UTF-8. Only one chunk
// of a file is ever held in memory. Failures throw Failure with the system's message,
// "FILE: reason".
//
// Pipes, devices and files that report no size (those under /proc) are streams: read
// once, in order, as their bytes come, and nothing of them is kept.
//
// When `stop` becomes true, opening, reading and finding split points end soon, without
// error, as if the text ended there.
class TextFile {
public:
    static constexpr std::size_t kChunkSize = 1 << 18;
    static constexpr std::uint64_t kToTheEnd = UINT64_MAX;

    explicit TextFile(const std::string& path, const std::atomic<bool>* stop = nullptr);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // The size when the file was opened (0 for a stream); whole-text reads go on to the
    // end whatever it is.
    std::uint64_t size() const { return size_; }
    TextEncoding encoding() const { return encoding_; }
    bool isStream() const { return stream_; }
    // What the reads of its text so far found; a range read whole or a small text
    // gives the figures of that range.
    const TextReading& reading() const { return reading_; }
    // From now on the reads also count the lines of the text: one more pass over it.
    void tallyLines() { tallyLines_ = true; }
    TextRange wholeText() const { return {mark_.length, kToTheEnd}; }

    // Settles the encoding of a file without a mark: UTF-8 when every byte is valid
    // UTF-8, else Windows-1252. Reads the file once unless it fits in one chunk. A
    // stream settles its encoding while it is read (see UnmarkedStream).
    void resolveEncoding(ReadBuffers& buffers);

    // Where pieces of a file may be cut: right after any separator (space, tab, CR,
    // LF), so no word spans two pieces, or only after a line end (CR, LF), so no line does.
    enum class CutAfter { Separator, LineEnd };

    // Offsets that cut the text into pieces of about `pieceSize` bytes, each cut made
    // where `cuts` says. Includes the text's begin and, as the last point, kToTheEnd.
    std::vector<std::uint64_t> splitPoints(std::uint64_t pieceSize, CutAfter cuts = CutAfter::Separator) const;

    // For a piece of a file whose encoding another reader already settled.
    void adoptEncoding(TextEncoding resolved) { encoding_ = resolved; }

    // Calls `consume` with the UTF-8 text of the range, chunk by chunk, in order,
    // settling the encoding first if needed. A stream is always read whole.
    void streamText(TextRange range, ReadBuffers& buffers, const std::function<void(std::string_view)>& consume);

    // The same without reading a file that has no mark once beforehand: its bytes are
    // passed on as UTF-8 and checked on the way. Returns false, having stopped, when
    // the range is not valid UTF-8; the file is then Windows-1252, and what was passed
    // on must be counted again from the start after adoptEncoding. A range cut right
    // after a separator can be checked on its own, since no character spans the cut.
    // A stream settles its encoding as it goes and never needs counting again.
    bool streamAssumingUtf8(TextRange range, ReadBuffers& buffers,
                            const std::function<void(std::string_view)>& consume);

    // The whole text of a file that fits in one chunk, as UTF-8, read with one call and
    // its encoding settled on the way; nullopt for a larger file, or one that grew past
    // its size at opening, which is then streamed, and for a stream. Once this returns,
    // nothing about the file can fail any more. The view lives until `buffers` are used
    // again.
    std::optional<std::string_view> smallText(ReadBuffers& buffers);

private:
    void settleStart();
    bool stopped() const { return StopRequested(stop_); }
    std::size_t readAt(std::uint64_t offset, unsigned char* into, std::size_t size) const;
    std::size_t chunkAt(std::uint64_t at, std::uint64_t end, ReadBuffers& buffers) const;
    bool waitForBytes() const;
    std::size_t readSome(unsigned char* into, std::size_t size) const;
    void streamWhole(ReadBuffers& buffers, const std::function<void(std::string_view)>& consume);
    void readFrom(TextRange range);
    void tally(std::string_view text)
    {
        if (tallyLines_)
            reading_.lines.feed(text);
    }
    [[noreturn]] void fail() const;

    std::string path_;
    const std::atomic<bool>* stop_;
    int fd_ = -1;
    bool stream_ = false;
    std::uint64_t size_ = 0;
    unsigned char head_[4] = {};  // a stream's first bytes, read for the mark test
    std::size_t headSize_ = 0;
    ByteOrderMark mark_;
    TextEncoding encoding_ = TextEncoding::Unsettled;
    TextReading reading_;
    bool tallyLines_ = false;
};

// A file that cannot be opened or read: "FILE: reason", the reason also apart.
class FileReadError : public Failure {
public:
    FileReadError(const std::string& path, std::string reason);
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// "FILE: reason" for a failure while the file at `path` was read and counted: a
// reader's failure names the file already; running out of memory, or into a word too
// long, is said so.
std::string FileFailureText(const std::string& path, const std::exception& failure);
// The same without the file's name.
std::string FileFailureReason(const std::exception& failure);

}  // namespace quorvane
