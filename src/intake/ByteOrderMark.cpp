/*
 * Detects a byte order mark in a file's first four bytes and gives each encoding's code unit size.
 * The mark's length tells the caller how many bytes to skip before the text.
 */
#include "ByteOrderMark.h"

namespace quorvane {

ByteOrderMark ReadByteOrderMark(const unsigned char (&b)[4], std::uint64_t length)
{
    // Each test checks `length` first, so zeros standing in for bytes past a short file's end
    // cannot form a mark; a two-byte file FF FE reads as UTF-16LE.
    if (length >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)
        return {TextEncoding::Utf32LE, 4};
    if (length >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)
        return {TextEncoding::Utf32BE, 4};
    if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return {TextEncoding::Utf8Mark, 3};
    if (length >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return {TextEncoding::Utf16LE, 2};
    if (length >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return {TextEncoding::Utf16BE, 2};
    return {};
}

std::size_t CodeUnitSize(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: return 2;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: return 4;
    // Unsettled, the UTF-8 kinds and Windows-1252 all take one byte per unit.
    default: return 1;
    }
}

}  // namespace quorvane
