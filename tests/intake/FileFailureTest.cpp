#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "TempDir.h"
#include "TextFile.h"
#include "WordScanner.h"

namespace quorvane {
namespace {

using testing::TempDir;

// What reading and counting a file can run into, as one message that names the file.
TEST(FileFailure, NamesTheFileWhateverTheCause)
{
    const std::string path = "/texts/caf\xE9.txt";
    const std::string name = "/texts/caf\xC3\xA9.txt";
    EXPECT_EQ(FileFailureText(path, std::bad_alloc()), name + ": not enough memory");
    EXPECT_EQ(FileFailureText(path, WordTooLong(100)), name + ": a word is longer than 100 bytes");
    EXPECT_EQ(FileFailureText(path, Failure(name + ": Permission denied")), name + ": Permission denied");
}

// A folder is opened before it is known to be one: the failure closes it again.
TEST(FileFailure, AFolderLeavesNoDescriptorOpen)
{
    TempDir dir;
    const auto descriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto before = descriptors();
    try {
        TextFile file(dir.path().string());
        ADD_FAILURE() << "a folder opened as a file";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), dir.path().string() + ": Is a directory");
    }
    EXPECT_EQ(descriptors(), before);
}

}  // namespace
}  // namespace quorvane
