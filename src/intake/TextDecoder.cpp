/*
 * Decodes chunks of bytes in one fixed encoding into UTF-8. decode first joins bytes held back
 * from the previous chunk with the head of the new one, then hands the rest to decodeChunk, which
 * picks the per-encoding function. Each of those returns how many bytes it consumed. A sequence
 * cut off by the chunk's end stays unconsumed unless at the end, and decode holds it in pending_.
 * Each replaced or reinterpreted sequence adds one to the invalid count.
 */
#include "TextDecoder.h"

#include "Utf8.h"

namespace quorvane {
namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes map to the C1 controls,
// as Windows' own conversion does.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Declared ahead because DecodeUtf8 falls back to it.
std::size_t DecodeWindows1252(const unsigned char* p, std::size_t size, std::string& out);

void Replace(std::string& out, std::uint64_t& invalid)
{
    utf8::Append(utf8::kReplacement, out);
    ++invalid;
}

// Bytes that are not UTF-8 become U+FFFD, or with `else1252` their Windows-1252 characters.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t size, bool atEnd, bool else1252, std::string& out,
                       std::uint64_t& invalid)
{
    std::size_t i = 0;
    while (i < size) {
        const std::size_t start = i;
        while (i < size && p[i] < 0x80)
            ++i;
        out.append(reinterpret_cast<const char*>(p + start), i - start);
        if (i >= size)
            break;
        const utf8::Sequence s = utf8::Inspect(p + i, size - i);
        // Stops before a sequence that this chunk cuts short, so the caller can finish it with the
        // next bytes.
        if (s.truncated && !atEnd)
            return i;
        if (s.complete) {
            out.append(reinterpret_cast<const char*>(p + i), s.length);
        } else if (else1252) {
            ++invalid;
            // The bytes Inspect reports as one broken sequence are read as Windows-1252 characters
            // and count once.
            DecodeWindows1252(p + i, s.length, out);
        } else {
            Replace(out, invalid);
        }
        i += s.length;
    }
    return size;
}

std::size_t DecodeWindows1252(const unsigned char* p, std::size_t size, std::string& out)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c < 0xA0)
            utf8::Append(kWindows1252High[c - 0x80], out);
        else
            utf8::Append(c, out);
    }
    return size;
}

std::size_t DecodeUtf16(const unsigned char* p, std::size_t size, bool atEnd, bool bigEndian,
                        std::string& out, std::uint64_t& invalid)
{
    auto unit = [&](std::size_t at) -> char16_t {
        // Builds a 16-bit unit from two bytes in the stream's byte order.
        return bigEndian ? static_cast<char16_t>(p[at] << 8 | p[at + 1])
                         : static_cast<char16_t>(p[at + 1] << 8 | p[at]);
    };
    std::size_t i = 0;
    while (i + 2 <= size) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate whose next unit is not in this chunk: it waits for that unit, or is
            // replaced at the end.
            if (i + 4 > size) {
                if (!atEnd)
                    return i;
                Replace(out, invalid);
                i += 2;
                continue;
            }
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins the pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                utf8::Append(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
                i += 4;
            } else {
                // Only the high unit is replaced; the unit after it is read again on its own.
                Replace(out, invalid);
                i += 2;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            Replace(out, invalid);
            i += 2;
        } else {
            utf8::Append(u, out);
            i += 2;
        }
    }
    if (i < size) {
        if (!atEnd)
            return i;
        Replace(out, invalid);  // odd length: a half unit
    }
    return size;
}

std::size_t DecodeUtf32(const unsigned char* p, std::size_t size, bool atEnd, bool bigEndian,
                        std::string& out, std::uint64_t& invalid)
{
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        const char32_t cp = bigEndian
            ? (char32_t(p[i]) << 24 | char32_t(p[i + 1]) << 16 | char32_t(p[i + 2]) << 8 | p[i + 3])
            : (char32_t(p[i + 3]) << 24 | char32_t(p[i + 2]) << 16 | char32_t(p[i + 1]) << 8 | p[i]);
        // Values past U+10FFFF and surrogate code points become U+FFFD.
        if (cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF))
            utf8::Append(cp, out);
        else
            Replace(out, invalid);
    }
    // One to three trailing bytes are kept for the next chunk, or at the end give a single U+FFFD.
    if (i < size) {
        if (!atEnd)
            return i;
        Replace(out, invalid);
    }
    return size;
}

}  // namespace

std::size_t TextDecoder::decodeChunk(const unsigned char* p, std::size_t size, bool atEnd,
                                     std::string& out)
{
    switch (encoding_) {
    case TextEncoding::Windows1252: return DecodeWindows1252(p, size, out);
    case TextEncoding::Utf16LE: return DecodeUtf16(p, size, atEnd, false, out, invalid_);
    case TextEncoding::Utf16BE: return DecodeUtf16(p, size, atEnd, true, out, invalid_);
    case TextEncoding::Utf32LE: return DecodeUtf32(p, size, atEnd, false, out, invalid_);
    case TextEncoding::Utf32BE: return DecodeUtf32(p, size, atEnd, true, out, invalid_);
    case TextEncoding::Unsettled:
    case TextEncoding::Utf8:
    // Unsettled text is decoded as strict UTF-8, with U+FFFD for bad sequences.
    case TextEncoding::Utf8Mark: return DecodeUtf8(p, size, atEnd, false, out, invalid_);
    case TextEncoding::MostlyUtf8: return DecodeUtf8(p, size, atEnd, true, out, invalid_);
    }
    return size;
}

void TextDecoder::decode(const unsigned char* data, std::size_t size, bool atEnd, std::string& out)
{
    if (!pending_.empty()) {
        // A sequence is at most four bytes: finish it from the head of this chunk.
        const std::size_t take = size < 8 ? size : 8;
        pending_.append(reinterpret_cast<const char*>(data), take);
        const auto* joined = reinterpret_cast<const unsigned char*>(pending_.data());
        const std::size_t joinedSize = pending_.size();
        // The joined bytes count as the end only when the taken bytes are all of this chunk.
        const std::size_t used = decodeChunk(joined, joinedSize, atEnd && take == size, out);
        const std::size_t carried = joinedSize - take;  // bytes that came from before
        if (used < carried) {
            // Still incomplete (tiny chunk): keep everything for the next call.
            pending_.erase(0, used);
            return;
        }
        pending_.clear();
        // Skips the bytes of this chunk that the joined decode already used: with 2 held bytes and
        // 8 taken, a used count of 10 moves `data` on by 8.
        data += used - carried;
        size -= used - carried;
    }
    const std::size_t used = decodeChunk(data, size, atEnd, out);
    // Holds whatever decodeChunk left unconsumed; after a call with `atEnd` this is empty, since
    // every decoder then consumes all it is given.
    pending_.assign(reinterpret_cast<const char*>(data + used), size - used);
}

}  // namespace quorvane
