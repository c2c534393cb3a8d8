#include "OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "DisplayText.h"
#include "ErrorReport.h"

namespace quorvane {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr int kMaxLinks = 40;

mode_t DefaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name a chain of links ends at, for a path whose final file does not exist yet.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return path;
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0) {
        if (S_ISREG(existing.st_mode))
            openRegular(existing);
        else
            openDirect(O_WRONLY);
    } else if (errno == ENOENT) {
        openNew();
    } else {
        fail();
    }
    buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0 && !replacing_)
        ::close(fd_);
}

void OutputFile::fail() const
{
    throw Failure(DisplayText(path_) + ": " + std::strerror(errno));
}

void OutputFile::openRegular(const struct stat& existing)
{
    char* real = ::realpath(path_.c_str(), nullptr);
    if (!real)
        fail();
    target_ = real;
    std::free(real);
    // Replacing the file needs only its folder to be writable; saving over it should
    // need the file itself to be.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        fail();
    regular_ = true;
    if (!createTemporary()) {
        // A writable file in a folder that is not: write it in place.
        if (errno != EACCES && errno != EPERM)
            fail();
        openDirect(O_WRONLY | O_TRUNC);
        return;
    }
    // Owner first: changing it may clear the set-user and set-group bits.
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
        && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
        // Only a privileged process may give a file away; the new file stays ours.
    }
    if (::fchmod(fd_, existing.st_mode & 07777) != 0)
        fail();
}

void OutputFile::openNew()
{
    target_ = FollowLinks(path_);
    if (target_.empty())
        fail();
    regular_ = true;
    if (!createTemporary())
        fail();
    if (::fchmod(fd_, DefaultFileMode()) != 0)
        fail();
}

void OutputFile::openDirect(int flags)
{
    fd_ = ::open(path_.c_str(), flags | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        fail();
}

bool OutputFile::createTemporary()
{
    if (!temporary_.create(target_))
        return false;
    replacing_ = true;
    fd_ = temporary_.fd();
    return true;
}

void OutputFile::write(std::string_view data)
{
    buffer_.append(data);
    if (buffer_.size() >= kBufferSize)
        flush();
}

void OutputFile::flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail();
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

std::string OutputFile::pathForWriters() const
{
    if (replacing_)
        return temporary_.path();
    return regular_ ? path_ : std::string();
}

void OutputFile::commit()
{
    flush();
    if (regular_ && ::fsync(fd_) != 0)
        fail();
    const int fd = std::exchange(fd_, -1);
    if (replacing_ ? !temporary_.commit() : ::close(fd) != 0)
        fail();
}

}  // namespace quorvane
