#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// Writes a file so that readers see either the old content or the whole new one:
// the data goes to a temporary file beside the target, which replaces it on commit.
// Failures throw Failure with the system's message; an uncommitted file is removed.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view data);
    void commit();

private:
    void flush();
    [[noreturn]] void fail(const char* what);

    std::string path_;
    std::string temporary_;
    std::string buffer_;
    int fd_ = -1;
};

}  // namespace quorvane
