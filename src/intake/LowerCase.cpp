/*
 * Lower-cases UTF-8 text code point by code point with ICU's simple mapping and leaves ill-formed
 * bytes as they are. LowerCase clears the output first; AppendLowerCase adds to what is there.
 */
#include "LowerCase.h"

#include <cstdint>
#include <stdexcept>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quorvane {

void LowerCase(std::string_view text, std::string& out)
{
    out.clear();
    AppendLowerCase(text, out);
}

void AppendLowerCase(std::string_view text, std::string& out)
{
    // The ICU macros index with int32_t, so longer text cannot be walked.
    if (text.size() > INT32_MAX)
        throw std::length_error("word too long for case mapping");
    // Only an estimate: a lower-case form may take fewer bytes, as "İ" (two bytes) becoming "i"
    // (one) does.
    out.reserve(out.size() + text.size());
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        // U8_NEXT gives a negative value for an ill-formed sequence and has already moved `i` past
        // it, so those bytes are copied as they stand.
        if (c < 0) {
            out.append(text.data() + start, static_cast<std::size_t>(i - start));
            continue;
        }
        const UChar32 lower = u_tolower(c);
        if (lower == c) {
            out.append(text.data() + start, static_cast<std::size_t>(i - start));
        } else {
            char bytes[U8_MAX_LENGTH];
            int32_t n = 0;
            U8_APPEND_UNSAFE(bytes, n, lower);
            out.append(bytes, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace quorvane
