/*
 * Builds the input report's summary line, using the singular only for exactly one: (3, 120, 1)
 * gives "3 files, 120 words; 1 file gave no words (see the notes)".
 */
#include "InputReportMessages.h"

namespace quorvane::messages {
namespace {

std::string Counted(std::uint64_t number, const char* one, const char* many)
{
    return std::to_string(number) + ' ' + (number == 1 ? one : many);
}

}  // namespace

std::string InputReportSummary(std::size_t files, std::uint64_t words, std::size_t withoutWords)
{
    std::string summary = Counted(files, "file", "files") + ", " + Counted(words, "word", "words");
    if (withoutWords != 0)
        summary += "; " + Counted(withoutWords, "file", "files") + " gave no words (see the notes)";
    return summary;
}

}  // namespace quorvane::messages
