#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "TempDir.h"
#include "TextFile.h"

namespace quorvane {
namespace {

using testing::TempDir;

// What counting a file's text can run into: one message that names the file.
TEST(FileFailure, RunningOutWhileCountingNamesTheFile)
{
    TempDir dir;
    const std::string path = dir.write("caf\xE9.txt", "some words");
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { throw std::bad_alloc(); }, "not enough memory"},
        {[] { throw std::length_error("a word is longer than 100 bytes"); }, "a word is longer than 100 bytes"},
    };
    for (const auto& [fault, reason] : cases) {
        TextFile file(path);
        ReadBuffers buffers;
        try {
            file.streamText(file.wholeText(), buffers, [&](std::string_view) { fault(); });
            ADD_FAILURE() << "no failure for " << reason;
        } catch (const Failure& e) {
            EXPECT_EQ(std::string(e.what()), (dir.path() / "caf\xC3\xA9.txt").string() + ": " + reason);
        }
    }
}

// A folder is opened before it is known to be one: the failure closes it again.
TEST(FileFailure, AFolderLeavesNoDescriptorOpen)
{
    TempDir dir;
    const auto descriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto before = descriptors();
    EXPECT_THROW(TextFile file(dir.path().string()), Failure);
    EXPECT_EQ(descriptors(), before);
}

}  // namespace
}  // namespace quorvane
