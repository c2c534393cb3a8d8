/*
 * Checks that TextFile reads sources whose size isn't known in advance (pipes, FIFOs and /proc
 * files) to their end. It decodes them as it would a regular file, and it passes text to the
 * callback as each read arrives. A writer thread feeds each pipe or FIFO while the main thread
 * reads. DisplayText is also checked on the message of a failed open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DisplayText.h"
#include "TempDir.h"
#include "TextFile.h"

namespace quorvane {
namespace {

using testing::TempDir;

// Opens the path, streams its whole text through one ReadBuffers and returns what the callback
// received.
std::string WholeText(const std::string& path)
{
    TextFile file(path);
    ReadBuffers buffers;
    std::string text;
    file.streamText(file.wholeText(), buffers, [&](std::string_view t) { text.append(t); });
    return text;
}

// Writes all the bytes, looping over short writes and giving up on an error. It then closes fd so
// the reader sees the stream end.
void WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

struct UnsizedCase {
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const UnsizedCase& c, std::ostream* os) { *os << c.name; }

const UnsizedCase kUnsizedCases[] = {
    {"Utf8", "pear apple pear\n", "pear apple pear\n"},
    // Without a mark the whole stream decides: one bad byte at the end makes it Windows-1252.
    {"Windows1252", "caf\xE9 na\xEFve", "caf\xC3\xA9 na\xC3\xAFve"},
    {"Utf16WithMark", std::string("\xFF\xFEp\0e\0a\0r\0", 10), "pear"},
    {"LongerThanAChunk", std::string(3 * TextFile::kChunkSize, 'x') + "\xE9",
     std::string(3 * TextFile::kChunkSize, 'x') + "\xC3\xA9"},
    {"Empty", "", ""},
};

class UnsizedFile : public ::testing::TestWithParam<UnsizedCase> {};

TEST_P(UnsizedFile, PipeIsReadToItsEnd)
{
    const UnsizedCase& c = GetParam();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The writer runs on its own thread because a pipe holds only so much before write blocks
    // until someone reads.
    std::thread writer(WriteAll, ends[1], c.bytes);
    // The read end is opened again through its /proc/self/fd path, as a file name would be.
    const std::string text = WholeText("/proc/self/fd/" + std::to_string(ends[0]));
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(text, c.text);
}

TEST_P(UnsizedFile, FifoIsReadToItsEnd)
{
    const UnsizedCase& c = GetParam();
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer thread opens it and
    // the TextFile open on the main thread completes the pair.
    std::thread writer([&] { WriteAll(::open(fifo.c_str(), O_WRONLY), c.bytes); });
    const std::string text = WholeText(fifo);
    writer.join();
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Sources, UnsizedFile, ::testing::ValuesIn(kUnsizedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text of a stream reaches the counter while the writer still writes: nothing is
// gathered first, so a stream costs no disk and no memory for its length.
TEST(UnsizedFile, StreamIsPassedOnAsItIsRead)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::string text;
    bool seenWhileWriting = false;
    std::thread writer([&] {
        // A duplicate is written and closed, so ends[1] stays open: the reader gets "first " but
        // no end of stream yet.
        WriteAll(::dup(ends[1]), "first ");
        std::unique_lock lock(mutex);
        // True only if the callback appended "first " within 10 seconds, while the pipe was still
        // open.
        seenWhileWriting = changed.wait_for(lock, std::chrono::seconds(10), [&] { return text == "first "; });
        lock.unlock();
        // Closing the last write end here lets streamText finish.
        WriteAll(ends[1], "second");
    });
    TextFile file("/proc/self/fd/" + std::to_string(ends[0]));
    ReadBuffers buffers;
    file.streamText(file.wholeText(), buffers, [&](std::string_view t) {
        // The writer thread reads text under the same mutex, so the append and the notify happen
        // under it too.
        std::lock_guard lock(mutex);
        text.append(t);
        changed.notify_all();
    });
    writer.join();
    ::close(ends[0]);
    EXPECT_TRUE(seenWhileWriting);
    EXPECT_EQ(text, "first second");
}

// Files under /proc report a size of 0 but have text.
TEST(UnsizedFile, ProcFileIsReadToItsEnd)
{
    const std::string path = "/proc/self/mounts";
    std::ifstream in(path, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(WholeText(path), expected);
}

TEST(DisplayText, NamesAreValidUtf8AndFailuresNameTheFile)
{
    EXPECT_EQ(DisplayText("caf\xC3\xA9.txt"), "caf\xC3\xA9.txt");
    EXPECT_EQ(DisplayText("caf\xE9.txt"), "caf\xC3\xA9.txt");
    EXPECT_EQ(DisplayText("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");  // euro sign, Y with diaeresis
    TempDir dir;
    try {
        // The name carries a byte that isn't UTF-8, and the message must show that byte read as
        // Windows-1252.
        TextFile missing((dir.path() / "gon\xE9.txt").string());
        FAIL() << "opened a missing file";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), (dir.path() / "gon\xC3\xA9.txt").string() + ": No such file or directory");
    }
}

}  // namespace
}  // namespace quorvane
