#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorReport.h"
#include "TextDecoder.h"
#include "Utf8.h"

namespace quorvane {

TextFile::TextFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        fail("Cannot open file");
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail("Cannot read file");
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        fail("Cannot read file");
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    unsigned char first[4] = {};
    readAt(0, first, size_ < 4 ? static_cast<std::size_t>(size_) : 4);
    mark_ = HasUnicodeMark(first, size_);
    encoding_ = mark_.encoding;
}

TextFile::~TextFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TextFile::fail(const char* what) const
{
    throw Failure(std::string(what) + " " + path_ + ": " + std::strerror(errno));
}

std::size_t TextFile::readAt(std::uint64_t offset, unsigned char* into, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot read file");
        }
        if (got == 0)
            break;  // the file shrank since it was opened
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void TextFile::resolveEncoding(ReadBuffers& buffers)
{
    if (encoding_ != TextEncoding::Ansi)
        return;
    buffers.raw.resize(kChunkSize);
    utf8::Validator validator;
    for (std::uint64_t at = 0; at < size_ && validator.valid();) {
        const std::size_t got = readAt(at, buffers.raw.data(), kChunkSize);
        if (got == 0)
            break;
        validator.feed(buffers.raw.data(), got);
        at += got;
    }
    encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::vector<std::uint64_t> TextFile::splitPoints(std::uint64_t pieceSize) const
{
    const TextRange text = wholeText();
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
    points.push_back(text.end);
    return points;
}

void TextFile::streamText(TextRange range, ReadBuffers& buffers,
                          const std::function<void(std::string_view)>& consume,
                          const std::atomic<bool>* stop)
{
    resolveEncoding(buffers);
    const bool passThrough = encoding_ == TextEncoding::Utf8;
    TextDecoder decoder(encoding_);
    buffers.raw.resize(kChunkSize);
    for (std::uint64_t at = range.begin; at < range.end;) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, range.end - at));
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

}  // namespace quorvane
