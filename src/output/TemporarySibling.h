#pragma once
#include <string>

#include "RemovalOnSignal.h"

namespace quorvane {

// A new file beside the one it is to replace, made for writing nobody else can pick:
// named after the target with "." and six random characters added, the target's name
// cut short (between characters) where the whole would pass the file system's limit
// on names. Names are taken relative to the folder, so a target path as long as the
// system allows still has room beside it. A terminating signal removes the file, and
// so does the destructor unless it was committed.
class TemporarySibling {
public:
    TemporarySibling() = default;
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    // Makes the file beside `target`; false, with errno set, when it cannot be made.
    bool create(const std::string& target);
    int fd() const { return fd_; }
    // The file's path, for writers that open it themselves.
    std::string path() const { return folderPath_ + "/" + name_; }
    // Closes the file and renames it onto the target; false, with errno set, on failure.
    bool commit();

private:
    void discard();

    std::string folderPath_;
    std::string targetName_;
    std::string name_;
    int folder_ = -1;
    int fd_ = -1;
    RemovalOnSignal mark_;
};

// Appends `count` letters and digits drawn at random, for a name nobody else picks.
void AppendRandomCharacters(std::string& name, std::size_t count);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

}  // namespace quorvane
