/*
 * Gives the text of each input report cell: the file name through DisplayText, the encoding's name
 * and how it was settled, the counted figures, and a note. InputReportCell picks a helper by
 * column index in kInputReportColumns' order.
 */
#include "InputReportTable.h"

#include "DisplayText.h"
#include "UnmarkedStream.h"

namespace quorvane {
namespace {

// Every UTF-8 variant, marked or not, shares one name; an unsettled encoding gets an empty cell.
const char* EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Unsettled: return "";
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Mark:
    case TextEncoding::MostlyUtf8: return "UTF-8";
    case TextEncoding::Windows1252: return "Windows-1252";
    case TextEncoding::Utf16LE: return "UTF-16LE";
    case TextEncoding::Utf16BE: return "UTF-16BE";
    case TextEncoding::Utf32LE: return "UTF-32LE";
    case TextEncoding::Utf32BE: return "UTF-32BE";
    }
    return "";
}

// How the encoding was found: by the file's mark, or, without one, by whether its bytes
// are UTF-8; a stream is settled by the bytes that come within its hold.
std::string FoundBy(const FileInput& input)
{
    // The hold limit in MiB, by shifting out 20 bits: a hold of 4 << 20 bytes, say, gives "4 MiB".
    const std::string hold = std::to_string(UnmarkedStream::kLongestHold >> 20) + " MiB";
    switch (input.encoding) {
    case TextEncoding::Unsettled: return "";
    case TextEncoding::Utf8: return "valid UTF-8";
    case TextEncoding::Windows1252:
        if (input.stream)
            return "fallback: a stream not valid UTF-8 within " + hold + " of its first byte beyond ASCII";
        return "fallback: not valid UTF-8";
    case TextEncoding::MostlyUtf8:
        return "a stream valid UTF-8 for " + hold + " from its first byte beyond ASCII; later stray bytes read as "
               "Windows-1252";
    // Utf8Mark and the UTF-16 and UTF-32 forms land here.
    default: return "byte-order mark";
    }
}

std::string Note(const FileInput& input)
{
    // Checked in order of precedence: a read failure, then not counted, then zero words explained
    // from the byte and line counts; a file with words gets no note.
    if (!input.failure.empty())
        return "not read: " + DisplayText(input.failure);
    if (!input.counted)
        return "not counted";
    if (input.words != 0)
        return "";
    if (input.bytes == 0)
        return "no words: the file is empty";
    if (input.lines == 0)
        return "no words: the file holds only its byte-order mark";
    return "no words: only spaces, tabs, line ends and punctuation";
}

// A file not counted gets blank figures rather than zeros, so they are not mistaken for counts.
std::string Figure(const FileInput& input, std::uint64_t value)
{
    return input.counted ? std::to_string(value) : std::string();
}

}  // namespace

std::string InputReportCell(const FileInput& input, std::size_t column)
{
    switch (column) {
    case 0: return DisplayText(input.path);
    case 1: return EncodingName(input.encoding);
    case 2: return FoundBy(input);
    case 3: return Figure(input, input.bytes);
    case 4: return Figure(input, input.lines);
    case 5: return Figure(input, input.words);
    case 6: return Figure(input, input.invalid);
    case 7: return Note(input);
    default: return {};
    }
}

}  // namespace quorvane
