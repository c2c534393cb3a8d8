/*
 * Converts UTF-8 text to UTF-16 units and counts them. Both functions walk the text the same way,
 * one byte for ASCII and otherwise the length utf8::Inspect reports, and treat a sequence the same
 * way, so the count always matches the units written.
 */
#include "Utf16Text.h"

#include "Utf8.h"

namespace quorvane {
namespace {

constexpr char32_t kFirstPairCodePoint = 0x10000;

char32_t CodePoint(const unsigned char* p, std::size_t length)
{
    // Lead-byte payload bits by sequence length: 7 for one byte, 5, 4 and 3 for two, three and
    // four; index 0 is unused.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = p[0] & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        value = value << 6 | (p[k] & 0x3F);
    return value;
}

}  // namespace

std::size_t Utf16TextLength(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            ++units;
            ++i;
            continue;
        }
        const utf8::Sequence s = utf8::Inspect(bytes + i, text.size() - i);
        // Only a complete four-byte sequence reaches U+10000 and needs a surrogate pair; a broken
        // one stays one U+FFFD.
        units += s.complete && s.length == 4 ? 2 : 1;
        i += s.length;
    }
    return units;
}

char16_t* WriteUtf16(std::string_view text, char16_t* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            *out++ = bytes[i++];
            continue;
        }
        const utf8::Sequence s = utf8::Inspect(bytes + i, text.size() - i);
        const char32_t c = s.complete ? CodePoint(bytes + i, s.length) : utf8::kReplacement;
        // U+1F600 less 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D and its low ten bits
        // 0x200 give 0xDE00.
        if (c >= kFirstPairCodePoint) {
            *out++ = static_cast<char16_t>(0xD800 + ((c - kFirstPairCodePoint) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((c - kFirstPairCodePoint) & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(c);
        }
        i += s.length;
    }
    return out;
}

}  // namespace quorvane
