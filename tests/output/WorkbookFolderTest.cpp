/*
 * Tests WorkbookFolder and RemoveLeftWorkbookFolders inside a temporary folder of the fixture's
 * own that TMPDIR names, so nothing else in the system's temporary folder is touched. A
 * WorkbookFolder gives a workbook path inside a new folder, and the tests check what becomes of
 * that folder when the object ends, after leave() or handOver(), and when a terminating signal
 * ends the process. RemoveLeftWorkbookFolders is expected to clear only folders no running
 * WorkbookFolder holds and to pass over anything that is not one of the program's own.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RemovalOnSignal.h"
#include "ScopedVariable.h"
#include "TempDir.h"
#include "TemporarySibling.h"
#include "WorkbookFolder.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::TempDir;

// The owner given to a folder in the root-only case, so that the folder belongs to a user other
// than the one running the test.
constexpr uid_t kNobody = 65534;

// A temporary folder of the test's own, named by TMPDIR.
class WorkbookFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay declared after dir: members are built in declaration order, and this one reads
    // dir.path().
    ScopedVariable tmpdir{"TMPDIR", dir.path().string()};

    // Sorted so the tests can compare against fixed vectors whatever order the directory iteration
    // yields.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(WorkbookFolderTest, IsANewPrivateFolderThatGoesWithItsWorkbook)
{
    {
        WorkbookFolder first;
        WorkbookFolder second;
        const fs::path path(first.workbookPath());
        EXPECT_EQ(path.filename(), "Results.xlsx");
        EXPECT_EQ(path.parent_path().parent_path(), dir.path());
        EXPECT_TRUE(path.parent_path().filename().string().starts_with("quorvane-"));
        EXPECT_NE(fs::path(second.workbookPath()).parent_path(), path.parent_path());
        EXPECT_FALSE(fs::exists(path));
        struct stat info {};
        ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Puts a file in the first folder, so the check after the block shows a folder with
        // content is removed too, and so is the handed-over second one, which holds no workbook.
        dir.write(path.lexically_relative(dir.path()).string(), "workbook");
        second.handOver();
    }
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(WorkbookFolderTest, ALeftWorkbookGoesAtALaterStartOnceNothingHoldsIt)
{
    std::string kept;
    {
        WorkbookFolder left;
        dir.write(fs::path(left.workbookPath()).lexically_relative(dir.path()).string(), "workbook");
        // After leave() this object's folder outlives it, but the removal just below must still
        // spare it while the object exists.
        left.leave();
        kept = left.workbookPath();
        // Removal must also spare a folder whose WorkbookFolder is alive and has not left it.
        WorkbookFolder held;  // still in use by a running program
        RemoveLeftWorkbookFolders();
        EXPECT_TRUE(fs::exists(left.workbookPath()));
        EXPECT_TRUE(fs::exists(fs::path(held.workbookPath()).parent_path()));
    }
    EXPECT_TRUE(fs::exists(kept));
    // With no object holding it any more, the left folder and its workbook go on this call.
    RemoveLeftWorkbookFolders();
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

// Only this program's own folders, by name and owner, and never through a link.
TEST_F(WorkbookFolderTest, OtherEntriesInTheTemporaryFolderStay)
{
    // Names that start with the program's prefix but that removal must still pass over, together
    // with an unrelated folder.
    for (const char* name : {"quorvane-test-abc123", "quorvane-ab", "quorvane-abc1234", "quorvane-abc.12", "other"})
        dir.write(std::string(name) + "/Results.xlsx", "not ours to remove");
    dir.write("quorvane-file12", "a file");
    // A link named like the program's folders, pointing at "other"; the final check on
    // other/Results.xlsx shows removal did not go through it.
    fs::create_directory_symlink(dir.path() / "other", dir.path() / "quorvane-link12");
    std::vector<std::string> expected{"other",           "quorvane-ab",          "quorvane-abc.12",
                                      "quorvane-abc1234", "quorvane-file12",      "quorvane-link12",
                                      "quorvane-test-abc123"};
    // Only root can give a folder to another owner, so the owner case runs only then.
    if (::geteuid() == 0) {
        dir.write("quorvane-theirs/Results.xlsx", "another user's");
        ASSERT_EQ(::chown((dir.path() / "quorvane-theirs").c_str(), kNobody, kNobody), 0);
        expected.push_back("quorvane-theirs");
    }
    RemoveLeftWorkbookFolders();
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(fs::exists(dir.path() / "other" / "Results.xlsx"));
}

class ExportEndedBySignal : public WorkbookFolderTest, public ::testing::WithParamInterface<bool> {};

// Cut short while the workbook is written, the folder goes with the signal; once handed
// over, it stays for the application.
TEST_P(ExportEndedBySignal, LeavesTheFolderOnlyWhenHandedOver)
{
    const bool handedOver = GetParam();
    // Fork so that the signal ends only the child; the parent then looks at what the child left in
    // the folder.
    const pid_t child = ::fork();
    if (child == 0) {
        // The handlers go in before the folder and the partial file are made, so both are known
        // when SIGTERM arrives.
        RemoveMarkedOnTerminatingSignals();
        WorkbookFolder folder;
        TemporarySibling partial;
        partial.create(folder.workbookPath());
        if (handedOver) {
            // Commit first so Results.xlsx is in place, which the parent checks for in the
            // handed-over case.
            partial.commit();
            folder.handOver();
        }
        ::raise(SIGTERM);
        // Reached only if SIGTERM did not end the child; _exit skips atexit handlers and stdio
        // flushing, and the parent's WIFSIGNALED check fails here.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = entries();
    // One folder is left when handed over, none while writing.
    ASSERT_EQ(left.size(), handedOver ? 1u : 0u);
    if (handedOver) {
        EXPECT_TRUE(fs::exists(dir.path() / left[0] / "Results.xlsx"));
    }
}

// Gives each case a readable name instead of a bare 0 or 1.
INSTANTIATE_TEST_SUITE_P(Signals, ExportEndedBySignal, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "handed_over" : "while_writing"); });

}  // namespace
}  // namespace quorvane
