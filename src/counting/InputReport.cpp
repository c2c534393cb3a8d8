/*
 * Records in a file's input entry either what its finished reading found or why it failed, and
 * builds the path-only report that a count starts from.
 */
#include "InputReport.h"

#include "TextFile.h"

namespace quorvane {

void FileInput::read(const TextFile& file, std::uint64_t counted)
{
    read(file.encoding(), file.isStream(), file.reading(), counted);
}

void FileInput::read(TextEncoding found, bool isStream, const TextReading& reading, std::uint64_t counted)
{
    encoding = found;
    stream = isStream;
    // The parameter `counted` hides the member, hence `this->`.
    this->counted = true;
    bytes = reading.bytes;
    lines = reading.lines.lines();
    words = counted;
    invalid = reading.invalid;
}

void FileInput::fail(std::string reason)
{
    // Encoding, bytes and lines keep whatever was set before.
    counted = false;
    words = 0;
    failure = std::move(reason);
}

InputReport ListedInputs(const std::vector<std::string>& files)
{
    // One entry per listed path, duplicates included.
    InputReport inputs(files.size());
    for (std::size_t f = 0; f < files.size(); ++f)
        inputs[f].path = files[f];
    return inputs;
}

}  // namespace quorvane
