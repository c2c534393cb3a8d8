/*
 * Turns code points into UTF-8 and checks UTF-8 under strict rules: Inspect measures one sequence,
 * SkipAscii and CutTail find where plain ASCII ends or where a cut sequence begins, and
 * Utf16Length counts code units. Validator builds on Inspect for text that comes in chunks,
 * carrying a cut-off sequence in tail_ from one feed to the next. Once any byte is bad it stays
 * invalid and ignores later feeds; finish must follow the last feed so that a sequence left open
 * at the end counts as invalid.
 */
#include "Utf8.h"

#include <cstring>

namespace quorvane::utf8 {

// Encodes by range; for example U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void Append(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

Sequence Inspect(const unsigned char* p, std::size_t available)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return {1, true, false};
    std::size_t length;
    // Narrowing the second byte's range after E0, ED, F0 and F4 rejects overlong forms, surrogates
    // and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5 to FF can never lead a sequence, so each one is a bad
        // sequence of length 1.
        return {1, false, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The data ends inside a sequence whose k bytes so far are valid.
        if (k >= available)
            return {k, false, true};
        const unsigned char c = p[k];
        const bool ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!ok)
            return {k, false, false};
    }
    return {length, true, false};
}

std::size_t SkipAscii(const unsigned char* p, std::size_t from, std::size_t size)
{
    std::size_t i = from;
    // Tests eight bytes at a time against their high bits; memcpy reads them at any alignment.
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        i += 8;
    }
    while (i < size && p[i] < 0x80)
        ++i;
    return i;
}

std::size_t CutTail(const unsigned char* p, std::size_t size)
{
    // Walks back over at most three continuation bytes to the lead; for example data ending E2 82
    // finds E2 two bytes back, and Inspect reports those two as cut short.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        if ((p[size - back] & 0xC0) != 0x80)
            return Inspect(p + size - back, back).truncated ? back : 0;
    }
    return 0;
}

void Validator::feed(const unsigned char* p, std::size_t size)
{
    if (!valid_ || size == 0)
        return;
    std::size_t i = 0;
    if (tailSize_ > 0) {
        // Complete the sequence the previous chunk cut off.
        unsigned char joined[8];
        std::memcpy(joined, tail_, tailSize_);
        // The joined buffer holds at most three carried bytes plus four new ones, which is enough
        // to finish any sequence.
        const std::size_t extra = size < 4 ? size : 4;
        std::memcpy(joined + tailSize_, p, extra);
        const Sequence s = Inspect(joined, tailSize_ + extra);
        if (s.truncated) {
            std::memcpy(tail_ + tailSize_, p, size);
            tailSize_ += size;
            return;
        }
        if (!s.complete) {
            valid_ = false;
            return;
        }
        // The completed sequence's bytes beyond the carried ones are skipped in this chunk.
        i = s.length - tailSize_;
        tailSize_ = 0;
    }
    while (i < size) {
        i = SkipAscii(p, i, size);
        if (i >= size)
            break;
        const Sequence s = Inspect(p + i, size - i);
        if (s.truncated) {
            std::memcpy(tail_, p + i, size - i);
            tailSize_ = size - i;
            return;
        }
        if (!s.complete) {
            valid_ = false;
            return;
        }
        i += s.length;
    }
}

bool Validator::finish()
{
    if (tailSize_ > 0)
        valid_ = false;
    tailSize_ = 0;
    return valid_;
}

std::size_t Utf16Length(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = SkipAscii(p, 0, size);
    std::size_t units = i;
    // Counts one unit per lead byte and a second one for four-byte leads; "é😀" gives 1 + 2 = 3.
    for (; i < size; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            ++units;          // a lead byte starts one code point
        if (p[i] >= 0xF0)
            ++units;          // four-byte forms need a surrogate pair
    }
    return units;
}

}  // namespace quorvane::utf8
