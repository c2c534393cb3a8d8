/*
 * Checks that a folder scan leaves out a subfolder it may not read, along with everything inside
 * it, and carries on without a report. Root ignores permissions, so ScanWithoutPrivileges forks a
 * child that switches to an unprivileged user, runs the scan and sends the result back as text
 * through a pipe. The parent parses that text into ChildScan, whose couldDropPrivileges flag tells
 * the test to skip when the switch was impossible.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FolderImport.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::RecordingReporter;
using testing::TempDir;
using Paths = std::vector<std::string>;

constexpr uid_t kNobody = 65534;

struct ChildScan {
    // Set to false only when the child answers with the lone marker instead of scan text.
    bool couldDropPrivileges = true;
    Paths rows;
    std::size_t reports = 0;
};

// The rows, one a line, then the number of reports.
std::string ScanAsText(const std::string& folder)
{
    RecordingReporter reporter;
    std::string out;
    for (const std::string& row : ScanFolderFiles(folder, "txt", reporter))
        out += row + '\n';
    // The count comes last with no line end, so the parser can read it as the text after the final
    // newline.
    return out + std::to_string(reporter.reports.size());
}

// Permissions do not stop root, so the scan runs in a child that gives up root first.
ChildScan ScanWithoutPrivileges(const std::string& folder)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // A process that is not root scans as it is. Otherwise the group is changed before the
        // user, since after setuid the process could no longer change its group.
        const bool unprivileged = ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        // A single ! tells the parent the switch failed. A real result always ends in a digit, so
        // the two cannot be confused.
        const std::string out = unprivileged ? ScanAsText(folder) : std::string(1, '!');
        // A short write makes the child exit with 1, which makes the parent throw. _exit keeps the
        // child from running the exit handlers it inherited from the parent.
        const bool written = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // The parent closed its write end first, so read returns 0 once the child has exited, and the
    // loop ends.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("scanning child failed");

    ChildScan scan;
    if (text == "!") {
        scan.couldDropPrivileges = false;
        return scan;
    }
    std::size_t start = 0;
    // Each newline-terminated piece is a row, and whatever follows the last newline is the report
    // count.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        scan.rows.push_back(text.substr(start, end - start));
    scan.reports = std::stoul(text.substr(start));
    return scan;
}

TEST(UnreadableFolder, IsLeftOutAndTheImportGoesOn)
{
    TempDir dir;
    for (const char* file : {"a/x.txt", "locked/secret.txt", "locked/inner/deep.txt", "z/w.txt"})
        dir.write(file, "words");
    namespace fs = std::filesystem;
    // The temporary root is opened to everyone so the unprivileged child can enter it. Only locked
    // gets no permissions.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.path() / "locked", fs::perms::none);

    const ChildScan scan = ScanWithoutPrivileges(dir.path().string());
    // Permissions are restored before any skip or assertion so the temporary folder can still be
    // removed.
    fs::permissions(dir.path() / "locked", fs::perms::owner_all);
    if (!scan.couldDropPrivileges)
        GTEST_SKIP() << "running as root and unable to switch to an unprivileged user";

    const std::string root = dir.path().string();
    EXPECT_EQ(scan.rows, (Paths{root + "/a/x.txt", root + "/z/w.txt"}));
    EXPECT_EQ(scan.reports, 0u);
}

}  // namespace
}  // namespace quorvane
