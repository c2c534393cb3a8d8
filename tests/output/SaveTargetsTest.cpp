/*
 * Checks how SaveAlignedText and OutputFile treat the path they save to. The targets covered are
 * symlinks, private and read-only files, locked folders, a FIFO, a full device, very long names
 * and paths, standard output, and signals that arrive mid-save. Each TargetCase prepares a
 * TempDir, snapshots it, and saves in a forked child that can drop to nobody. It then compares the
 * end of the failure text, runs a case-specific check, and takes a second snapshot that may differ
 * only in the one named entry. Saving in a child keeps the privilege drop and signal handling out
 * of the test process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "AlignedText.h"
#include "AlignedTextString.h"
#include "ErrorReport.h"
#include "OutputFile.h"
#include "RemovalOnSignal.h"
#include "TempDir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::AlignedText;

// The uid and gid that the child switches to, and the owner given to a file in the ownership test.
constexpr uid_t kNobody = 65534;

// Two rows, apple 1 and pear 2, in one group with an empty label; AlignedText(Table()) is the text
// every successful save must produce.
ResultsTable Table()
{
    ResultsTable table(Grouping::OneCount, Placement::CountAfter);
    const auto group = table.addGroup("");
    table.appendRow(group, 1, "apple");
    table.appendRow(group, 2, "pear");
    return table;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads until end of file; a read error ends the loop the same way, without a report.
std::string ReadFd(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Everything under a folder, links not followed: kind, mode, owner, and what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    // The recursive iterator does not follow directory links by default, and lstat describes each
    // link itself rather than its target.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // st_mode includes the file-type bits, so an entry replaced by another kind of file shows
        // as changed; the uid reveals a lost owner.
        std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid);
        if (S_ISLNK(info.st_mode))
            state += " -> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(info.st_mode))
            state += " " + ReadAll(entry.path());
        // Keys are relative to the folder, so two snapshots of the same folder compare entry by
        // entry.
        entries[entry.path().lexically_relative(folder).string()] = state;
    }
    return entries;
}

// Saves in a child process, as the user nobody when asked and the tests run as root, with
// `out` as standard output. Returns the failure's text, or an empty one.
std::string SaveInChild(const std::string& path, bool asNobody, int out = -1)
{
    // The child sends the failure text through this pipe; an empty text means the save succeeded.
    int report[2];
    if (::pipe(report) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (out >= 0)
            ::dup2(out, STDOUT_FILENO);
        // Supplementary groups and the gid are dropped before setuid, because the process can no
        // longer change them once it has given up root. A failed drop exits with 2, which shows up
        // as "child failed".
        if (asNobody && ::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            _exit(2);
        std::string error;
        try {
            SaveAlignedText(Table(), path);
        } catch (const Failure& e) {
            error = e.what();
        }
        // An empty error writes nothing, and the parent reads that as success.
        [[maybe_unused]] const ssize_t n = ::write(report[1], error.data(), error.size());
        // _exit leaves the child without running the parent's test teardown or exit handlers.
        _exit(0);
    }
    ::close(report[1]);
    // The parent closed its copy of the write end first, so this read reaches end of file once the
    // child exits.
    std::string error = ReadFd(report[0]);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal or a nonzero exit gives a text that no save failure produces.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return error;
}

struct TargetCase {
    const char* name;
    bool asNobody;                                        // as an unprivileged user
    std::function<std::string(const fs::path&)> prepare;  // makes the folder's files, gives the path to save to
    std::string failure;                                  // the end of the failure's text, or empty
    std::string changed;                                  // the one entry allowed to change
    std::function<void(const fs::path&)> check;           // what must hold afterwards
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// The temporary ofstream is closed at the end of the statement, before chmod sets the mode
// explicitly, so the umask does not decide it.
fs::path Write(const fs::path& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
    return path;
}

// lstat reports the mode of a link itself, not the mode of its target.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

// 127 two-byte characters and one byte: 255 bytes, cut only between characters.
std::string LongTwoByteName()
{
    std::string name;
    for (int i = 0; i < 127; ++i)
        name += "\xC3\xA9";
    return name + "x";
}

// The path, relative to a folder whose name is `folderLength` bytes long, that makes a
// file path of `length` bytes: folders of 200 bytes and a file name filling the rest.
std::string DeepRelativePath(std::size_t folderLength, std::size_t length)
{
    // Adds 201-byte "p.../" segments while more than 252 bytes remain, then fills the rest with a
    // file name, less 1 byte for the separator after the folder. For example, folderLength 20 and
    // length 4095 leave 4075 bytes; 20 segments take 4020, and the name gets 55 − 1 = 54 bytes, so
    // 20 + 1 + 4020 + 54 = 4095. The name always ends up between 51 and 251 bytes.
    std::string path;
    const std::string folder(200, 'p');
    while (length - folderLength - path.size() > folder.size() + 2 + 50)
        path += folder + "/";
    return path + std::string(length - folderLength - path.size() - 1, 'f');
}

// The longest path the system takes, its folders made so that only the file is missing.
std::string PathAtTheLimit(const fs::path& folder)
{
    // PATH_MAX − 1 bytes leaves room for the terminating NUL.
    const fs::path path = folder / DeepRelativePath(folder.string().size(), PATH_MAX - 1);
    // Every folder on the path is made, so a second call with the same folder only returns the
    // same path.
    fs::create_directories(path.parent_path());
    return path.string();
}

// The `changed` key of the long-path case matches the snapshot entry only when TempDir's folder
// path has exactly this length.
const std::size_t kTempDirLength = (fs::temp_directory_path() / "quorvane-test-XXXXXX").string().size();

const TargetCase kTargetCases[] = {
    {"LinkIsFollowed", false,
     [](const fs::path& d) {
         // The link is relative, and the save must go through it to real.txt, keeping that file's
         // 0600 mode and leaving the link unchanged.
         Write(d / "real.txt", "old", 0600);
         fs::create_symlink("real.txt", d / "link");
         return (d / "link").string();
     },
     "", "real.txt",
     [](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "real.txt"), AlignedText(Table()));
         EXPECT_EQ(ModeOf(d / "real.txt") & 07777, 0600u);
         EXPECT_EQ(fs::read_symlink(d / "link"), "real.txt");
     }},
    {"LinksToAFileNotYetThere", false,
     [](const fs::path& d) {
         // a points to b, and b points to sub/new.txt, which does not exist yet; the file must be
         // created at the end of that chain.
         fs::create_directory(d / "sub");
         fs::create_symlink("sub/new.txt", d / "b");
         fs::create_symlink(d / "b", d / "a");
         return (d / "a").string();
     },
     "", "sub/new.txt",
     [](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "sub" / "new.txt"), AlignedText(Table()));
         EXPECT_TRUE(fs::is_symlink(d / "a"));
         EXPECT_TRUE(fs::is_symlink(d / "b"));
     }},
    {"PrivateFileStaysPrivate", false, [](const fs::path& d) { return Write(d / "private.txt", "old", 0600).string(); },
     "", "private.txt",
     [](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "private.txt"), AlignedText(Table()));
         EXPECT_EQ(ModeOf(d / "private.txt") & 07777, 0600u);
     }},
    {"ReadOnlyFileIsLeftAlone", true, [](const fs::path& d) { return Write(d / "read-only.txt", "old", 0444).string(); },
     ": Permission denied", "", [](const fs::path& d) { EXPECT_EQ(ReadAll(d / "read-only.txt"), "old"); }},
    {"UnwritableFolder", true,
     [](const fs::path& d) {
         // The folder is 0555, so nobody cannot create entries in it; the save must fail and leave
         // no new.txt.
         fs::create_directory(d / "locked");
         ::chmod((d / "locked").c_str(), 0555);
         return (d / "locked" / "new.txt").string();
     },
     ": Permission denied", "", [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "locked" / "new.txt")); }},
    {"FifoIsWrittenNotReplaced", false,
     [](const fs::path& d) {
         ::mkfifo((d / "fifo").c_str(), 0600);
         // A FIFO is not a regular file, so its snapshot holds only its mode and owner; the check
         // confirms it is still a FIFO.
         return (d / "fifo").string();
     },
     "", "", [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "fifo")); }},
    {"FullDevice", false, [](const fs::path&) { return std::string("/dev/full"); }, "/dev/full: No space left on device",
     "", [](const fs::path&) { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
    // Names as long as the file system takes: the temporary beside them must still fit.
    {"NewNameOf251Bytes", false, [](const fs::path& d) { return (d / std::string(251, 'n')).string(); }, "",
     std::string(251, 'n'), [](const fs::path& d) { EXPECT_EQ(ReadAll(d / std::string(251, 'n')), AlignedText(Table())); }},
    {"ExistingNameOf255Bytes", false,
     [](const fs::path& d) { return Write(d / std::string(255, 'e'), "old", 0640).string(); }, "",
     std::string(255, 'e'),
     [](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / std::string(255, 'e')), AlignedText(Table()));
         EXPECT_EQ(ModeOf(d / std::string(255, 'e')) & 07777, 0640u);
     }},
    {"LongNameOfTwoByteCharacters", false, [](const fs::path& d) { return (d / LongTwoByteName()).string(); }, "",
     LongTwoByteName(), [](const fs::path& d) { EXPECT_EQ(ReadAll(d / LongTwoByteName()), AlignedText(Table())); }},
    {"PathAtTheSystemsLimit", false, PathAtTheLimit, "", DeepRelativePath(kTempDirLength, PATH_MAX - 1),
     [](const fs::path& d) { EXPECT_EQ(ReadAll(PathAtTheLimit(d)), AlignedText(Table())); }},
};

class SaveTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SaveTarget, EndsAsASaveShouldAndChangesNothingElse)
{
    const TargetCase& c = GetParam();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // so that replacing by rename would be allowed to anyone
    const std::string path = c.prepare(dir.path());
    // Taken after prepare, so the prepared entries form the baseline.
    std::map<std::string, std::string> before = Snapshot(dir.path());

    // A FIFO needs a reader; it must get the whole text.
    std::string fromFifo;
    std::thread reader;
    // Opening for reading blocks until a writer opens the FIFO. Starting the reader before the
    // child lets the child's open for writing complete, and lets its output drain while the child
    // is still running.
    if (fs::is_fifo(path)) {
        reader = std::thread([&] {
            const int fd = ::open(path.c_str(), O_RDONLY);
            fromFifo = ReadFd(fd);
            ::close(fd);
        });
    }
    // Blocks until the child exits, which needs the reader above when the target is a FIFO.
    const std::string failure = SaveInChild(path, c.asNobody);
    if (reader.joinable()) {
        reader.join();
        EXPECT_EQ(fromFifo, AlignedText(Table()));
    }

    if (c.failure.empty()) {
        EXPECT_EQ(failure, "");
    } else {
        // Guards the substr below: a failure text shorter than the expected ending would make the
        // start position wrap around and throw.
        ASSERT_GE(failure.size(), c.failure.size()) << failure;
        EXPECT_EQ(failure.substr(failure.size() - c.failure.size()), c.failure);
    }
    c.check(dir.path());
    std::map<std::string, std::string> after = Snapshot(dir.path());
    // The one entry allowed to change is removed from both maps; every other entry, including
    // links, modes and owners, must match.
    before.erase(c.changed);
    after.erase(c.changed);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTarget, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save ended by a signal leaves the old file as it was and no temporary beside it.
class SaveEndedBySignal : public ::testing::TestWithParam<int> {};

// The child sets up removal handlers, opens a new file and a replacement for an existing one,
// writes to both, and raises the signal. Afterwards the folder must match its first snapshot: no
// new.txt, old.txt still holding "old", and nothing else added.
TEST_P(SaveEndedBySignal, LeavesNoTemporary)
{
    TempDir dir;
    const fs::path existing = Write(dir.path() / "old.txt", "old", 0600);
    const std::map<std::string, std::string> before = Snapshot(dir.path());
    const pid_t child = ::fork();
    if (child == 0) {
        RemoveMarkedOnTerminatingSignals();
        OutputFile fresh((dir.path() / "new.txt").string());
        OutputFile replacing(existing.string());
        fresh.write("partial");
        replacing.write("partial");
        ::raise(GetParam());
        // Reached only if the signal did not end the child; WIFSIGNALED below then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the signal's own ending is kept";
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// sigabbrev_np, from glibc, gives names such as "TERM" for the test labels.
INSTANTIATE_TEST_SUITE_P(Signals, SaveEndedBySignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(SaveTargets, StandardOutputIsWrittenThroughItsPipe)
{
    // The pipe becomes the child's standard output, so /dev/stdout leads to it. The parent reads
    // only after the child has exited, so the saved text must fit in the pipe's buffer.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string failure = SaveInChild("/dev/stdout", false, ends[1]);
    ::close(ends[1]);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFd(ends[0]), AlignedText(Table()));
    ::close(ends[0]);
}

TEST(SaveTargets, OwnerOfAFileIsKeptWhereTheProcessMay)
{
    // Giving a file back to another user needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may keep another user's ownership";
    TempDir dir;
    const fs::path file = Write(dir.path() / "theirs.txt", "old", 0640);
    // The file belongs to nobody while the test runs as root; after the save it must keep that
    // owner, that group and mode 0640.
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    SaveAlignedText(Table(), file.string());
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(file), AlignedText(Table()));
}

TEST(SaveTargets, ProgressIsGivenForEveryWrittenRow)
{
    // Row 0 is unchecked and gets no progress call.
    ResultsTable table = Table();
    table.setChecked(0, false);
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    WriteAlignedText(table, [](std::string_view) {}, [&](std::size_t row, std::size_t rows) { calls.push_back({row, rows}); });
    // A single call whose arguments are {1, 2}, with 2 matching the table's two rows.
    EXPECT_EQ(calls, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}}));
}

}  // namespace
}  // namespace quorvane
