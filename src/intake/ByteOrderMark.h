#pragma once
#include <cstddef>
#include <cstdint>

namespace quorvane {

// How a file's bytes turn into text.
enum class TextEncoding {
    Unsettled,    // no mark, and not yet known whether UTF-8 or Windows-1252; TextFile settles it
    Utf8,         // no mark, valid UTF-8
    Windows1252,  // no mark, not valid UTF-8
    MostlyUtf8,   // no mark, a stream taken as UTF-8 before its end; other bytes are Windows-1252
    Utf8Mark,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
};

// What a file's first bytes say about its encoding: Unsettled and a length of 0 when
// they hold no mark.
struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Unsettled;
    std::size_t length = 0;
};

// The mark at the start of a file, from its first bytes (missing bytes read as 0) and
// its length. The order of the tests matters: FF FE 00 00 is taken for UTF-32 before UTF-16.
ByteOrderMark ReadByteOrderMark(const unsigned char (&first)[4], std::uint64_t length);

// Size in bytes of one code unit of the encoding: 1, 2 or 4.
std::size_t CodeUnitSize(TextEncoding encoding);

}  // namespace quorvane
