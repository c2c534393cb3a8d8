/*
 * Checks that a folder scan skips, without any report, the files whose full path would reach
 * kPathLimit. DeepChain builds a chain of kLevels folders with 250-character names below a
 * temporary folder, and puts f.txt at each level. The test predicts which of those files the scan
 * can return by growing the path text one level at a time.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FolderImport.h"
#include "FolderScan.h"
#include "TempDir.h"

namespace quorvane {
namespace {

using testing::RecordingReporter;
using testing::TempDir;

// There are enough levels for the chain to pass kPathLimit, and the test's second assertion needs
// the expected list to stop before this many.
constexpr int kLevels = 18;

// A chain of folders too deep for one path, each holding "f.txt". Built and removed
// through descriptors, since the full paths of the deepest ones cannot be used.
class DeepChain {
public:
    explicit DeepChain(const std::string& root) : root_(root)
    {
        int fd = ::open(root.c_str(), O_DIRECTORY);
        for (int level = 0; level < kLevels; ++level) {
            ::close(::openat(fd, "f.txt", O_CREAT | O_WRONLY, 0644));
            ::mkdirat(fd, name_.c_str(), 0755);
            // Each step opens the next level relative to the last descriptor, so no call ever
            // needs a path longer than one name.
            const int next = ::openat(fd, name_.c_str(), O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        ::close(fd);
    }
    ~DeepChain()
    {
        std::vector<int> fds{::open(root_.c_str(), O_DIRECTORY)};
        for (int level = 0; level < kLevels; ++level)
            fds.push_back(::openat(fds.back(), name_.c_str(), O_DIRECTORY));
        // Removal runs deepest first. fds holds kLevels + 1 descriptors, and the last one is for
        // the deepest folder, which has no child, so only the levels below kLevels remove a
        // subfolder.
        for (int level = kLevels; level >= 0; --level) {
            ::unlinkat(fds[level], "f.txt", 0);
            if (level < kLevels)
                ::unlinkat(fds[level], name_.c_str(), AT_REMOVEDIR);
            ::close(fds[level]);
        }
    }
    const std::string& name() const { return name_; }

private:
    std::string root_;
    std::string name_ = std::string(250, 'd');
};

TEST(PathLimit, FoldersWhosePathReachesTheLimitAreNotTaken)
{
    TempDir dir;
    const DeepChain chain(dir.path().string());

    std::vector<std::string> expected;
    // Each level adds a slash and 250 characters to the root path. A folder counts only while its
    // length plus one stays under kPathLimit, and while it does, its f.txt is expected.
    for (std::string folder = dir.path().string(); folder.size() + 1 < kPathLimit; folder += "/" + chain.name())
        expected.push_back(folder + "/f.txt");
    // These assertions guard the setup: more than ten files are expected but fewer than the
    // chain's levels, so the limit really does cut the chain.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_LT(expected.size(), static_cast<std::size_t>(kLevels));

    RecordingReporter reporter;
    EXPECT_EQ(ScanFolderFiles(dir.path().string(), "txt", reporter), expected);
    EXPECT_TRUE(reporter.reports.empty());
}

}  // namespace
}  // namespace quorvane
