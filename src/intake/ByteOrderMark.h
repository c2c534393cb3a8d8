#pragma once
#include <cstddef>
#include <cstdint>

namespace quorvane {

// How a file's bytes turn into text. Ansi is a file without a mark before we know
// whether it is UTF-8 or the Windows code page; TextFile resolves it.
enum class TextEncoding {
    Ansi,
    Utf8,         // no mark, valid UTF-8
    Windows1252,  // no mark, not valid UTF-8
    MostlyUtf8,   // no mark, a stream taken as UTF-8 before its end; other bytes are Windows-1252
    Utf8Mark,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
};

struct MarkTest {
    bool IsUnicodeFile = false;
    bool IsUtf8File = false;
    TextEncoding encoding = TextEncoding::Ansi;
    std::size_t markLength = 0;
};

// The mark test over a file's first bytes (missing bytes read as 0) and its length.
// The order of the tests matters: FF FE 00 00 is taken for UTF-32 before UTF-16.
MarkTest HasUnicodeMark(const unsigned char (&first)[4], std::uint64_t length);

// Size in bytes of one code unit of the encoding: 1, 2 or 4.
std::size_t CodeUnitSize(TextEncoding encoding);

}  // namespace quorvane
