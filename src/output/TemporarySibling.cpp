/*
 * Makes a temporary file beside a target and renames it onto the target once it is written. create
 * opens the target's folder as a path-only handle and does every later step relative to it:
 * exclusive creation under a random name, removal, and the rename. mark_ registers the file for
 * removal on a terminating signal; commit and discard forget it. The random-name helper and
 * FolderOf also serve other code.
 */
#include "TemporarySibling.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace quorvane {
namespace {

constexpr std::size_t kRandomLength = 6;
constexpr int kAttempts = 100;

std::size_t NameLimit(int folder)
{
    // fpathconf returns -1 when the folder sets no limit or the call fails; NAME_MAX then stands
    // in.
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// At most `length` bytes of the name, never ending inside a UTF-8 sequence.
std::string CutName(const std::string& name, std::size_t length)
{
    if (name.size() <= length)
        return name;
    // name[length] is the first byte cut off; a continuation byte there means the cut splits a
    // character. Example: "ab" then é (C3 A9) with length 3: name[3] is A9, so length drops to 2
    // and "ab" is kept.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

}  // namespace

void AppendRandomCharacters(std::string& name, std::size_t count)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> fallback{0};
    std::string bytes(count, '\0');
    // A failed or short read from getrandom falls back to bytes from the process id and a counter
    // shared by all calls.
    if (::getrandom(bytes.data(), count, 0) != static_cast<ssize_t>(count)) {
        // Without the kernel's randomness, exclusive creation still keeps names apart.
        for (char& b : bytes)
            b = static_cast<char>(::getpid() * 31u + ++fallback * 131u);
    }
    for (const char b : bytes)
        name += kLetters[static_cast<unsigned char>(b) % (sizeof kLetters - 1)];
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/x" gives "/", "a/b" gives "a" and "b" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

TemporarySibling::~TemporarySibling()
{
    discard();
}

void TemporarySibling::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Unlinking goes through folder_, so it must come before folder_ is closed; after a commit
    // name_ is empty and the renamed target is left alone.
    if (!name_.empty())
        ::unlinkat(folder_, name_.c_str(), 0);
    mark_.forget();
    if (folder_ >= 0)
        ::close(folder_);
    fd_ = folder_ = -1;
    name_.clear();
}

bool TemporarySibling::create(const std::string& target)
{
    discard();
    folderPath_ = FolderOf(target);
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole target is the name.
    targetName_ = target.substr(target.rfind('/') + 1);
    folder_ = ::open(folderPath_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return false;
    const std::size_t limit = NameLimit(folder_);
    // With a limit of 255 the stem is at most 248 bytes plus ".", and six random characters bring
    // the name to 255; a limit of 7 or less leaves the stem as just ".".
    const std::string stem = CutName(targetName_, limit > kRandomLength + 1 ? limit - kRandomLength - 1 : 0) + ".";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = stem;
        AppendRandomCharacters(name, kRandomLength);
        if (mark_.make(folder_, name, false, [&] {
                // O_EXCL makes an existing name fail with EEXIST, which the loop answers with new
                // random characters.
                fd_ = ::openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
                return fd_ >= 0;
            })) {
            name_ = std::move(name);
            return true;
        }
        // Any error other than a taken name ends the attempts at once.
        if (errno != EEXIST)
            break;
    }
    // errno is saved around close so the caller sees why creation failed.
    const int error = errno;
    ::close(folder_);
    folder_ = -1;
    errno = error;
    return false;
}

bool TemporarySibling::commit()
{
    // The file is closed before the rename, so a failing close leaves the target as it was and
    // keeps name_ for discard to remove.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::renameat(folder_, name_.c_str(), folder_, targetName_.c_str()) != 0)
        return false;
    // Clearing name_ keeps the destructor's discard from unlinking the committed file.
    mark_.forget();
    name_.clear();
    return true;
}

}  // namespace quorvane
