#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DisplayText.h"
#include "ErrorReport.h"
#include "TextDecoder.h"
#include "UnmarkedStream.h"
#include "Utf8.h"

namespace quorvane {

namespace {

// How often a wait for a stream's bytes looks at the stop flag.
constexpr int kStopCheckMilliseconds = 100;

// "FILE: reason", the form of every failure that concerns one input file.
std::string FileText(const std::string& path, std::string_view reason)
{
    return DisplayText(path) + ": " + std::string(reason);
}

}  // namespace

FileReadError::FileReadError(const std::string& path, std::string reason)
    : Failure(FileText(path, reason)), reason_(std::move(reason))
{
}

std::string FileFailureText(const std::string& path, const std::exception& failure)
{
    if (dynamic_cast<const Failure*>(&failure))
        return failure.what();
    return FileText(path, FileFailureReason(failure));
}

std::string FileFailureReason(const std::exception& failure)
{
    if (const auto* unreadable = dynamic_cast<const FileReadError*>(&failure))
        return unreadable->reason();
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "not enough memory";
    return failure.what();
}

TextFile::TextFile(const std::string& path, const std::atomic<bool>* stop) : path_(path), stop_(stop)
{
    // Not blocking: a FIFO without a writer opens at once, and its text is waited for
    // where a stop can end the wait.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        fail();
    try {
        settleStart();
    } catch (...) {
        ::close(fd_);  // no destructor runs for an object that was never made
        throw;
    }
}

// The kind of file, its size and its mark.
void TextFile::settleStart()
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail();
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        fail();
    }
    stream_ = !S_ISREG(info.st_mode) || info.st_size == 0;
    if (stream_) {
        while (headSize_ < sizeof head_) {
            const std::size_t got = readSome(head_ + headSize_, sizeof head_ - headSize_);
            if (got == 0)
                break;
            headSize_ += got;
        }
        mark_ = ReadByteOrderMark(head_, headSize_);
    } else {
        // A file with a size never waits; its reads are the plain kind.
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        size_ = static_cast<std::uint64_t>(info.st_size);
        unsigned char first[4] = {};
        readAt(0, first, 4);
        mark_ = ReadByteOrderMark(first, size_);
    }
    encoding_ = mark_.encoding;
    if (stream_ && headSize_ < sizeof head_ && encoding_ == TextEncoding::Unsettled) {
        // Ended already: all its text is here, and settles as a file's does.
        utf8::Validator validator;
        validator.feed(head_, headSize_);
        encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    }
}

TextFile::~TextFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TextFile::fail() const
{
    throw FileReadError(path_, std::strerror(errno));
}

bool TextFile::waitForBytes() const
{
    pollfd watch{fd_, POLLIN, 0};
    for (;;) {
        if (stopped())
            return false;
        const int ready = ::poll(&watch, 1, stop_ ? kStopCheckMilliseconds : -1);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            fail();
    }
}

// One read of a stream, waiting for it; 0 at its end or when stopped. A FIFO does not
// tell that it is ready before a writer has come, so that wait is the one of a
// blocking open.
std::size_t TextFile::readSome(unsigned char* into, std::size_t size) const
{
    for (;;) {
        if (!waitForBytes())
            return 0;
        const ssize_t got = ::read(fd_, into, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EAGAIN && errno != EINTR)
            fail();
    }
}

void TextFile::streamWhole(ReadBuffers& buffers, const std::function<void(std::string_view)>& consume)
{
    const bool unsettled = encoding_ == TextEncoding::Unsettled;
    UnmarkedStream unmarked;
    TextDecoder decoder(encoding_);
    const UnmarkedStream::Sink pass = [&](std::string_view text) {
        tally(text);
        consume(text);
    };
    const auto decode = [&](const unsigned char* bytes, std::size_t size, bool atEnd) {
        if (unsettled) {
            unmarked.decode(bytes, size, atEnd, pass);
        } else {
            buffers.decoded.clear();
            decoder.decode(bytes, size, atEnd, buffers.decoded);
            pass(buffers.decoded);
        }
    };
    const std::size_t begin = std::min(mark_.length, headSize_);
    reading_.bytes += headSize_;
    decode(head_ + begin, headSize_ - begin, headSize_ < sizeof head_);
    if (headSize_ == sizeof head_) {
        if (buffers.raw.size() < kChunkSize)
            buffers.raw.resize(kChunkSize);
        for (bool atEnd = false; !atEnd;) {
            const std::size_t got = readSome(buffers.raw.data(), kChunkSize);
            reading_.bytes += got;
            atEnd = got == 0;
            decode(buffers.raw.data(), got, atEnd);
        }
    }
    if (unsettled)
        encoding_ = unmarked.encoding();
    reading_.invalid += unsettled ? unmarked.invalid() : decoder.invalid();
}

// A range that starts the text is read with the mark before it.
void TextFile::readFrom(TextRange range)
{
    if (range.begin == mark_.length)
        reading_.bytes += mark_.length;
}

std::size_t TextFile::readAt(std::uint64_t offset, unsigned char* into, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail();
        }
        if (got == 0)
            break;  // the file shrank since it was opened
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// How much to read at `at`: a chunk, or less near the end, with the raw buffer grown to
// fit. To the end of a file it asks for a little more than the size seen at opening,
// so one short read tells that the end is reached, and a file that grew is read on.
// A small file therefore never costs a buffer of a whole chunk.
std::size_t TextFile::chunkAt(std::uint64_t at, std::uint64_t end, ReadBuffers& buffers) const
{
    constexpr std::uint64_t kSlack = 4096;
    const std::uint64_t left = end != kToTheEnd ? end - at : (size_ > at ? size_ - at : 0) + kSlack;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, left));
    if (buffers.raw.size() < want)
        buffers.raw.resize(want);
    return want;
}

std::optional<std::string_view> TextFile::smallText(ReadBuffers& buffers)
{
    if (stream_ || size_ >= kChunkSize)
        return std::nullopt;
    const std::size_t want = chunkAt(0, kToTheEnd, buffers);
    const std::size_t got = readAt(0, buffers.raw.data(), want);
    if (got == want)
        return std::nullopt;
    const std::size_t begin = std::min<std::size_t>(mark_.length, got);
    const unsigned char* text = buffers.raw.data() + begin;
    const std::size_t length = got - begin;
    if (encoding_ == TextEncoding::Unsettled) {
        utf8::Validator validator;
        validator.feed(text, length);
        encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    }
    reading_.bytes += got;
    std::string_view decoded(reinterpret_cast<const char*>(text), length);
    if (encoding_ != TextEncoding::Utf8) {
        buffers.decoded.clear();
        TextDecoder decoder(encoding_);
        decoder.decode(text, length, true, buffers.decoded);
        reading_.invalid += decoder.invalid();
        decoded = buffers.decoded;
    }
    tally(decoded);
    return decoded;
}

void TextFile::resolveEncoding(ReadBuffers& buffers)
{
    if (stream_ || encoding_ != TextEncoding::Unsettled)
        return;
    utf8::Validator validator;
    for (std::uint64_t at = 0; validator.valid() && !stopped();) {
        const std::size_t want = chunkAt(at, kToTheEnd, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        if (got == 0)
            break;
        validator.feed(buffers.raw.data(), got);
        at += got;
    }
    encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::vector<std::uint64_t> TextFile::splitPoints(std::uint64_t pieceSize, CutAfter cuts) const
{
    const TextRange text{mark_.length, size_};
    const std::size_t unit = CodeUnitSize(encoding_);
    const bool bigEndian = encoding_ == TextEncoding::Utf16BE || encoding_ == TextEncoding::Utf32BE;
    const bool blanksToo = cuts == CutAfter::Separator;
    auto isSeparator = [&](const unsigned char* u) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k)
            value |= std::uint32_t(u[bigEndian ? k : unit - 1 - k]) << (8 * (unit - 1 - k));
        return value == '\n' || value == '\r' || (blanksToo && (value == ' ' || value == '\t'));
    };

    std::vector<std::uint64_t> points{text.begin};
    if (stream_) {
        points.push_back(kToTheEnd);
        return points;
    }
    pieceSize = std::max<std::uint64_t>(pieceSize - pieceSize % unit, unit);
    std::vector<unsigned char> window(64 * 1024);
    std::uint64_t at = text.begin + pieceSize;
    while (at < text.end) {
        // Look forward for a separator; a piece without one runs on to the next cut.
        std::uint64_t cut = 0;
        for (std::uint64_t scan = at; scan < text.end && cut == 0 && !stopped();) {
            const std::size_t got = readAt(scan, window.data(), window.size());
            const std::size_t whole = got - got % unit;
            if (whole == 0)
                break;
            for (std::size_t k = 0; k < whole; k += unit) {
                if (isSeparator(window.data() + k)) {
                    cut = scan + k + unit;
                    break;
                }
            }
            scan += whole;
        }
        if (cut == 0 || cut >= text.end)
            break;
        points.push_back(cut);
        at = cut + pieceSize;
    }
    points.push_back(kToTheEnd);  // the last piece takes whatever the file holds by then
    return points;
}

void TextFile::streamText(TextRange range, ReadBuffers& buffers, const std::function<void(std::string_view)>& consume)
{
    if (stream_)
        return streamWhole(buffers, consume);
    resolveEncoding(buffers);
    const bool passThrough = encoding_ == TextEncoding::Utf8;
    TextDecoder decoder(encoding_);
    readFrom(range);
    for (std::uint64_t at = range.begin; at < range.end && !stopped();) {
        const std::size_t want = chunkAt(at, range.end, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        at += got;
        reading_.bytes += got;
        const bool atEnd = got < want || at >= range.end;
        std::string_view text(reinterpret_cast<const char*>(buffers.raw.data()), got);
        if (!passThrough) {
            buffers.decoded.clear();
            decoder.decode(buffers.raw.data(), got, atEnd, buffers.decoded);
            text = buffers.decoded;
        }
        tally(text);
        consume(text);
        if (got < want)
            break;
    }
    reading_.invalid += decoder.invalid();
}

bool TextFile::streamAssumingUtf8(TextRange range, ReadBuffers& buffers,
                                  const std::function<void(std::string_view)>& consume)
{
    if (stream_ || encoding_ != TextEncoding::Unsettled) {
        streamText(range, buffers, consume);
        return true;
    }
    utf8::Validator validator;
    readFrom(range);
    for (std::uint64_t at = range.begin; at < range.end && !stopped();) {
        const std::size_t want = chunkAt(at, range.end, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        at += got;
        validator.feed(buffers.raw.data(), got);
        if (!validator.valid())
            return false;
        const std::string_view text(reinterpret_cast<const char*>(buffers.raw.data()), got);
        reading_.bytes += got;
        tally(text);
        consume(text);
        if (got < want)
            break;
    }
    return validator.finish() || stopped();
}

}  // namespace quorvane
