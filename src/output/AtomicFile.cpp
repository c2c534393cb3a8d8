/*
 * Implements AtomicFile: the constructor creates a unique temporary beside the target, write
 * buffers in 64 KiB batches, and commit flushes, syncs, closes and renames it over the target. The
 * destructor removes the temporary while the descriptor is still open, so an exit before commit
 * leaves the target untouched.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorReport.h"

namespace quorvane {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

mode_t DefaultFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path))
{
    temporary_ = path_ + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0)
        fail("Cannot create file");
    ::fchmod(fd_, DefaultFileMode());
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

void AtomicFile::fail(const char* what)
{
    throw Failure(std::string(what) + " " + path_ + ": " + std::strerror(errno));
}

void AtomicFile::write(std::string_view data)
{
    buffer_.append(data);
    if (buffer_.size() >= kBufferSize)
        flush();
}

void AtomicFile::flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot write file");
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void AtomicFile::commit()
{
    flush();
    if (::fsync(fd_) != 0)
        fail("Cannot write file");
    if (::close(fd_) != 0) {
        fd_ = -1;
        ::unlink(temporary_.c_str());
        fail("Cannot write file");
    }
    fd_ = -1;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        // unlink may overwrite errno, so the rename's error is kept for the message.
        const int saved = errno;
        ::unlink(temporary_.c_str());
        errno = saved;
        fail("Cannot write file");
    }
}

}  // namespace quorvane
