#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ByteOrderMark.h"

namespace quorvane {

class TextFile;
struct TextReading;

// What a count found in one file of its list: how the file was read and what it gave.
struct FileInput {
    std::string path;                                 // as listed; shown by DisplayText
    TextEncoding encoding = TextEncoding::Unsettled;  // Unsettled while not found
    bool stream = false;                              // read as it came (see UnmarkedStream)
    bool counted = false;                             // read to its end, its words counted
    std::uint64_t bytes = 0;                          // its mark included
    std::uint64_t lines = 0;                          // see LineTally
    std::uint64_t words = 0;
    std::uint64_t invalid = 0;                        // see TextDecoder::invalid
    std::string failure;                              // why it was not read and counted

    // A file read to its end and `counted` words counted: `file` gave all its text, or
    // the readings of its ranges, joined in order, did.
    void read(const TextFile& file, std::uint64_t counted);
    void read(TextEncoding found, bool isStream, const TextReading& reading, std::uint64_t counted);
    // A file that could not be read and counted, for `reason`: no words come from it.
    void fail(std::string reason);
};

// One entry per file of a count's list, in its order: a file listed twice has two.
using InputReport = std::vector<FileInput>;

// The report of `files` before any of them is counted.
InputReport ListedInputs(const std::vector<std::string>& files);

}  // namespace quorvane
