#pragma once
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "TemporarySibling.h"

namespace quorvane {

// Writes a file the way saving over it should behave. Links are followed and the file
// they name is written. A regular file is replaced whole or not at all: the data goes
// to a temporary file beside it, which takes over its mode and, where the process may,
// its owner, and then replaces it. Anything else (a FIFO, a device, a terminal) is
// written directly. A file the user may not write is left alone. Failures throw
// Failure with the path and the system's message; an uncommitted temporary is removed,
// also by a terminating signal once RemoveMarkedOnTerminatingSignals has run.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view data);
    // For a writer that opens the file by its name instead of calling write(): the name
    // of the regular file being written (the temporary that will replace the target, or
    // the target written in place); empty when the target is no regular file.
    std::string pathForWriters() const;
    void commit();

private:
    void openRegular(const struct stat& existing);
    void openNew();
    void openDirect(int flags);
    bool createTemporary();
    void flush();
    [[noreturn]] void fail() const;

    std::string path_;    // as the caller named it, for messages
    std::string target_;  // the file the links lead to
    TemporarySibling temporary_;
    bool replacing_ = false;  // through the temporary, not directly
    std::string buffer_;
    bool regular_ = false;
    int fd_ = -1;  // what is written: the temporary's or the file's own
};

}  // namespace quorvane
