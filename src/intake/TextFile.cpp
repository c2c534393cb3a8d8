#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorReport.h"
#include "TextDecoder.h"
#include "Utf8.h"

namespace quorvane {

namespace {

// An unnamed file in the temporary folder; it vanishes when closed.
int OpenScratchFile()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? tmp : "/tmp";
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    std::string name = folder + "/quorvane-input-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

}  // namespace

TextFile::TextFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        fail();
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail();
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        fail();
    }
    // Pipes, devices and files that report no size (those under /proc) are read to
    // their end once, into a scratch file that can then be read like any other.
    if (!S_ISREG(info.st_mode) || info.st_size == 0) {
        spool();
        if (::fstat(fd_, &info) != 0)
            fail();
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    unsigned char first[4] = {};
    const std::size_t got = readAt(0, first, 4);
    mark_ = HasUnicodeMark(first, got);
    encoding_ = mark_.encoding;
}

void TextFile::spool()
{
    const int scratch = OpenScratchFile();
    if (scratch < 0)
        fail();
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(scratch);
            errno = saved;
            fail();
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(scratch, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) {
                const int saved = errno;
                ::close(scratch);
                errno = saved;
                fail();
            }
            done += put > 0 ? put : 0;
        }
    }
    ::close(fd_);
    fd_ = scratch;
}

TextFile::~TextFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TextFile::fail() const
{
    throw Failure(DisplayText(path_) + ": " + std::strerror(errno));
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
    if (size_ >= kChunkSize)
        return std::nullopt;
    const std::size_t want = chunkAt(0, kToTheEnd, buffers);
    const std::size_t got = readAt(0, buffers.raw.data(), want);
    if (got == want)
        return std::nullopt;
    const std::size_t begin = std::min<std::size_t>(mark_.markLength, got);
    const unsigned char* text = buffers.raw.data() + begin;
    const std::size_t length = got - begin;
    if (encoding_ == TextEncoding::Ansi) {
        utf8::Validator validator;
        validator.feed(text, length);
        encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    }
    if (encoding_ == TextEncoding::Utf8)
        return std::string_view(reinterpret_cast<const char*>(text), length);
    buffers.decoded.clear();
    TextDecoder(encoding_).decode(text, length, true, buffers.decoded);
    return std::string_view(buffers.decoded);
}

void TextFile::resolveEncoding(ReadBuffers& buffers)
{
    if (encoding_ != TextEncoding::Ansi)
        return;
    utf8::Validator validator;
    for (std::uint64_t at = 0; validator.valid();) {
        const std::size_t want = chunkAt(at, kToTheEnd, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        if (got == 0)
            break;
        validator.feed(buffers.raw.data(), got);
        at += got;
    }
    encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::vector<std::uint64_t> TextFile::splitPoints(std::uint64_t pieceSize) const
{
    const TextRange text{mark_.markLength, size_};
    const std::size_t unit = CodeUnitSize(encoding_);
    const bool bigEndian = encoding_ == TextEncoding::Utf16BE || encoding_ == TextEncoding::Utf32BE;
    auto isSeparator = [&](const unsigned char* u) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k)
            value |= std::uint32_t(u[bigEndian ? k : unit - 1 - k]) << (8 * (unit - 1 - k));
        return value == ' ' || value == '\t' || value == '\n' || value == '\r';
    };

    std::vector<std::uint64_t> points{text.begin};
    pieceSize = std::max<std::uint64_t>(pieceSize - pieceSize % unit, unit);
    std::vector<unsigned char> window(64 * 1024);
    std::uint64_t at = text.begin + pieceSize;
    while (at < text.end) {
        // Look forward for a separator; a piece without one runs on to the next cut.
        std::uint64_t cut = 0;
        for (std::uint64_t scan = at; scan < text.end && cut == 0;) {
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

void TextFile::streamText(TextRange range, ReadBuffers& buffers,
                          const std::function<void(std::string_view)>& consume,
                          const std::atomic<bool>* stop)
{
    resolveEncoding(buffers);
    const bool passThrough = encoding_ == TextEncoding::Utf8;
    TextDecoder decoder(encoding_);
    for (std::uint64_t at = range.begin; at < range.end;) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        const std::size_t want = chunkAt(at, range.end, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        at += got;
        const bool atEnd = got < want || at >= range.end;
        if (passThrough) {
            consume({reinterpret_cast<const char*>(buffers.raw.data()), got});
        } else {
            buffers.decoded.clear();
            decoder.decode(buffers.raw.data(), got, atEnd, buffers.decoded);
            consume(buffers.decoded);
        }
        if (got < want)
            break;
    }
}

bool TextFile::streamAssumingUtf8(TextRange range, ReadBuffers& buffers,
                                  const std::function<void(std::string_view)>& consume,
                                  const std::atomic<bool>* stop)
{
    if (encoding_ != TextEncoding::Ansi) {
        streamText(range, buffers, consume, stop);
        return true;
    }
    utf8::Validator validator;
    for (std::uint64_t at = range.begin; at < range.end;) {
        if (stop && stop->load(std::memory_order_relaxed))
            return true;
        const std::size_t want = chunkAt(at, range.end, buffers);
        const std::size_t got = readAt(at, buffers.raw.data(), want);
        at += got;
        validator.feed(buffers.raw.data(), got);
        if (!validator.valid())
            return false;
        consume({reinterpret_cast<const char*>(buffers.raw.data()), got});
        if (got < want)
            break;
    }
    return validator.finish();
}

}  // namespace quorvane
