/*
 * Makes and removes a private temporary folder holding one workbook. The constructor opens the
 * system's temporary folder, creates a randomly named folder in it with mode 0700, opens it
 * without following links and takes an exclusive flock that lasts until the destructor closes the
 * descriptor. Two RemovalOnSignal marks register the folder and the workbook for removal on a
 * terminating signal; handOver forgets both, and leave also keeps the destructor from removing
 * anything. RemoveLeftWorkbookFolders, at a later start, uses the same lock to tell folders in use
 * from those left over.
 */
#include "WorkbookFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ErrorReport.h"
#include "TemporarySibling.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "quorvane-";
constexpr std::size_t kRandomLength = 6;
constexpr const char* kWorkbookName = "Results.xlsx";
constexpr int kAttempts = 100;

[[noreturn]] void FailWithErrno(const std::string& what)
{
    throw Failure(what + ": " + std::strerror(errno));
}

fs::path TemporaryFolder()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        throw Failure("Cannot find the temporary folder: " + ec.message());
    return base;
}

bool IsWorkbookFolderName(std::string_view name)
{
    // A valid name is exactly the prefix plus six letters or digits, fifteen characters in all.
    if (name.size() != kPrefix.size() + kRandomLength || !name.starts_with(kPrefix))
        return false;
    for (const char c : name.substr(kPrefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Locks the folder, waiting for whoever holds it. False when, meanwhile, a start of
// the program took it for left over and removed it.
bool LockAndKeep(int folder)
{
    struct stat info {};
    // A link count of 0 means a start running RemoveLeftWorkbookFolders took the lock first and
    // removed the folder.
    return ::flock(folder, LOCK_EX) == 0 && ::fstat(folder, &info) == 0 && info.st_nlink > 0;
}

}  // namespace

WorkbookFolder::WorkbookFolder()
{
    const fs::path base = TemporaryFolder();
    base_ = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (base_ < 0)
        FailWithErrno("Cannot open the temporary folder " + base.string());
    for (int attempt = 0; attempt < kAttempts && folder_ < 0; ++attempt) {
        std::string name(kPrefix);
        AppendRandomCharacters(name, kRandomLength);
        // A taken name is retried; any other error throws, after base_ is closed with errno kept
        // for the message.
        if (!folderMark_.make(base_, name, true, [&] { return ::mkdirat(base_, name.c_str(), 0700) == 0; })) {
            if (errno == EEXIST)
                continue;
            const int error = errno;
            ::close(base_);
            errno = error;
            FailWithErrno("Cannot create a folder in " + base.string());
        }
        // O_NOFOLLOW refuses a link put in place of the new folder.
        folder_ = ::openat(base_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder_ >= 0 && !LockAndKeep(folder_)) {
            ::close(folder_);
            folder_ = -1;
        }
        // A folder that could not be opened or was removed meanwhile drops its mark, and the next
        // attempt uses a new name.
        if (folder_ < 0) {
            folderMark_.forget();
            continue;
        }
        folderPath_ = (base / name).string();
    }
    if (folder_ < 0) {
        ::close(base_);
        throw Failure("Cannot create a folder in " + base.string());
    }
    workbookPath_ = folderPath_ + "/" + kWorkbookName;
    // The callback creates nothing: the workbook is written later at workbookPath_, and the mark
    // covers its name from now on.
    workbookMark_.make(folder_, kWorkbookName, false, [] { return true; });
}

WorkbookFolder::~WorkbookFolder()
{
    if (!left_) {
        std::error_code ec;
        // Removal runs while folder_ is still open, so the lock is held and no other start touches
        // the folder meanwhile.
        fs::remove_all(folderPath_, ec);
    }
    workbookMark_.forget();
    folderMark_.forget();
    ::close(folder_);  // and with it the lock
    ::close(base_);
}

void WorkbookFolder::handOver()
{
    workbookMark_.forget();
    folderMark_.forget();
}

void WorkbookFolder::leave()
{
    handOver();
    left_ = true;
}

void RemoveLeftWorkbookFolders()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return;
    for (fs::directory_iterator entry(base, ec), end; !ec && entry != end; entry.increment(ec)) {
        const fs::path path = entry->path();
        if (!IsWorkbookFolderName(path.filename().string()))
            continue;
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        struct stat info {};
        // Held means in use; only the lock's holder removes, so a folder just made is safe.
        if (::fstat(folder, &info) == 0 && info.st_uid == ::geteuid() && ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removing;
            fs::remove_all(path, removing);
        }
        ::close(folder);
    }
}

}  // namespace quorvane
